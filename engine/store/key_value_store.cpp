#include "engine/store/key_value_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/xdg_folders.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

// Long enough to outwait a second copy of the game finishing a write, short enough not to
// freeze a frame for good.
constexpr int kBusyTimeoutMs = 1000;
constexpr int kMaxAsideNumber = 1000;
constexpr size_t kMaxReportLength = 160;
// Files SQLite keeps beside the store; they belong to it and move with it.
constexpr std::array<const char*, 3> kSideFileSuffixes = {"-wal", "-shm", "-journal"};

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// An open database with its statements, prepared once. The statements come after the database
// so they are finalized before it closes.
struct Connection {
  DbPtr db;
  StatementPtr select;
  StatementPtr upsert;
  StatementPtr remove;
};

// Why opening failed; code is SQLITE_OK when it did not.
struct Failure {
  int code = SQLITE_OK;
  std::string message;
  explicit operator bool() const { return code != SQLITE_OK; }
};

Failure failureOf(sqlite3* db, int code) {
  return Failure{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

// Resets a statement once a call is done with it, so no read stays open between calls.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : statement(s) {}
  ~StatementUse() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement = nullptr;
};

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty view must stay an empty text.
  const char* data = text.data() ? text.data() : "";
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs a statement that yields one text row (a pragma) and returns that text.
Failure queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StatementPtr statement(raw);
  if (rc != SQLITE_OK) return failureOf(db, rc);
  rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return failureOf(db, rc == SQLITE_DONE ? SQLITE_ERROR : rc);
  const unsigned char* text = sqlite3_column_text(statement.get(), 0);
  out = text ? reinterpret_cast<const char*>(text) : "";
  return {};
}

Failure exec(sqlite3* db, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Failure{} : failureOf(db, rc);
}

Failure prepare(sqlite3* db, const char* sql, StatementPtr& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc == SQLITE_OK ? Failure{} : failureOf(db, rc);
}

// SQLite opens any file without complaint and fails only at the first read, so the file is
// checked whole before it is trusted.
Failure checkIntegrity(sqlite3* db) {
  std::string verdict;
  if (Failure f = queryText(db, "PRAGMA quick_check", verdict)) return f;
  if (verdict == "ok") return {};
  // The report spans lines and may list every page; the log gets one line, and the start of it.
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');
  if (verdict.size() > kMaxReportLength) verdict = verdict.substr(0, kMaxReportLength) + "...";
  return Failure{SQLITE_CORRUPT, "integrity check: " + verdict};
}

// Opens target and readies it for use; on failure nothing is left open.
Failure openConnection(const std::string& target, bool inMemory, Log& log, Connection& out) {
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection c;
  c.db.reset(raw);
  if (rc != SQLITE_OK) return failureOf(raw, rc);
  sqlite3_busy_timeout(c.db.get(), kBusyTimeoutMs);
  if (Failure f = checkIntegrity(c.db.get())) return f;
  if (!inMemory) {
    // WAL with a full sync on every commit keeps each committed write through a power cut.
    std::string mode;
    if (Failure f = queryText(c.db.get(), "PRAGMA journal_mode=WAL", mode)) return f;
    if (mode != "wal")
      log.line("store: " + target + " cannot use a write-ahead log (journal mode " + mode +
               "); writes stay durable but are slower");
    if (Failure f = exec(c.db.get(), "PRAGMA synchronous=FULL")) return f;
  }
  // `value` has no declared type, so integers stay integers and texts stay texts.
  if (Failure f = exec(c.db.get(),
                       "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)"))
    return f;
  if (Failure f = prepare(c.db.get(), "SELECT value FROM prefs WHERE key = ?1", c.select)) return f;
  if (Failure f = prepare(c.db.get(),
                          "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                          c.upsert))
    return f;
  if (Failure f = prepare(c.db.get(), "DELETE FROM prefs WHERE key = ?1", c.remove)) return f;
  out = std::move(c);
  return {};
}

// Failures that say nothing against the file itself: moving it aside would start the player over
// for nothing.
bool blamesFile(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_READONLY:
      return false;
    default:
      return true;
  }
}

bool existsWithSideFiles(const std::string& path) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec))) return true;
  for (const char* suffix : kSideFileSuffixes)
    if (fs::exists(fs::symlink_status(path + suffix, ec))) return true;
  return false;
}

// Renames the file and its side files to the first free "<file>.corrupt-<n>". Returns an empty
// string and sets aside on success, else why it failed.
std::string moveAside(const std::string& path, std::string& aside) {
  for (int n = 1; n <= kMaxAsideNumber; ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    if (existsWithSideFiles(candidate)) continue;
    std::error_code ec;
    fs::rename(path, candidate, ec);
    if (ec) return "cannot rename it: " + ec.message();
    for (const char* suffix : kSideFileSuffixes) {
      if (!fs::exists(fs::symlink_status(path + suffix, ec))) continue;
      fs::rename(path + suffix, candidate + suffix, ec);
      if (ec)
        return "moved it to " + candidate + " but not its " + suffix + " file: " + ec.message();
    }
    aside = candidate;
    return {};
  }
  return "every name up to .corrupt-" + std::to_string(kMaxAsideNumber) + " is taken";
}

}  // namespace

/// A value as last read from or written to the file.
struct CachedValue {
  enum class Kind { Absent, Integer, Text, Unreadable };
  Kind kind = Kind::Absent;
  int integer = 0;
  std::string text;
};

struct KeyValueStore::Impl {
  Impl(Log& l, std::string p) : log(l), path(std::move(p)) {}

  void start();
  void startInMemory(const std::string& reason);
  bool find(sqlite3_stmt* select, std::string_view key) const;
  bool write(sqlite3_stmt* statement, const char* what, std::string_view key, int bindResult) const;
  void logFailure(const char* what, std::string_view key, const std::string& reason) const;
  const CachedValue& lookup(std::string_view key) const;
  CachedValue readFromFile(std::string_view key) const;
  void remember(std::string_view key, bool written, CachedValue value);

  Log& log;
  std::string path;
  bool persistent = false;
  Connection connection;
  // The game reads some keys every frame ("SOUND"); reads come from here, not from SQLite.
  // Only this store writes the file while the game runs, so the copy stays true.
  mutable std::map<std::string, CachedValue, std::less<>> cache;
};

const CachedValue& KeyValueStore::Impl::lookup(std::string_view key) const {
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  return cache.emplace(std::string(key), readFromFile(key)).first->second;
}

CachedValue KeyValueStore::Impl::readFromFile(std::string_view key) const {
  CachedValue v;
  sqlite3_stmt* select = connection.select.get();
  if (!select) return v;
  StatementUse use(select);
  if (!find(select, key)) return v;
  switch (sqlite3_column_type(select, 0)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(select, 0);
      if (value < INT_MIN || value > INT_MAX) {
        v.kind = CachedValue::Kind::Unreadable;
      } else {
        v.kind = CachedValue::Kind::Integer;
        v.integer = static_cast<int>(value);
      }
      break;
    }
    case SQLITE_TEXT: {
      v.kind = CachedValue::Kind::Text;
      if (const unsigned char* text = sqlite3_column_text(select, 0))
        v.text.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(select, 0)));
      break;
    }
    default:
      v.kind = CachedValue::Kind::Unreadable;
  }
  return v;
}

void KeyValueStore::Impl::remember(std::string_view key, bool written, CachedValue value) {
  // After a failed write the file decides again at the next read.
  if (!written) {
    if (auto it = cache.find(key); it != cache.end()) cache.erase(it);
    return;
  }
  if (auto it = cache.find(key); it != cache.end())
    it->second = std::move(value);
  else
    cache.emplace(std::string(key), std::move(value));
}

void KeyValueStore::Impl::start() {
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
    startInMemory("cannot create folder " + parent.string() + ": " + ec.message());
    return;
  }
  Failure failure = openConnection(path, false, log, connection);
  if (failure && blamesFile(failure.code) && fs::is_regular_file(path, ec)) {
    std::string aside;
    std::string moveError = moveAside(path, aside);
    if (!moveError.empty()) {
      startInMemory(failure.message + "; " + moveError);
      return;
    }
    log.line("store: " + path + " is damaged or unreadable (" + failure.message +
             "); moved it to " + aside + " and started a new store");
    failure = openConnection(path, false, log, connection);
  }
  if (failure) {
    startInMemory(failure.message);
    return;
  }
  persistent = true;
}

void KeyValueStore::Impl::startInMemory(const std::string& reason) {
  log.line("store: cannot use " + path + " (" + reason +
           "); progress is kept in memory for this session only");
  if (Failure f = openConnection(":memory:", true, log, connection))
    log.line("store: no store at all, nothing will be kept (" + f.message + ")");
}

void KeyValueStore::Impl::logFailure(const char* what, std::string_view key,
                                     const std::string& reason) const {
  log.line("store: could not " + std::string(what) + " '" + std::string(key) + "' in " + path +
           ": " + reason);
}

// Steps select for key; true with the value in column 0 when the key is there.
bool KeyValueStore::Impl::find(sqlite3_stmt* select, std::string_view key) const {
  int rc = bindText(select, 1, key);
  if (rc != SQLITE_OK) {
    logFailure("read", key, sqlite3_errstr(rc));
    return false;
  }
  rc = sqlite3_step(select);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) logFailure("read", key, sqlite3_errmsg(connection.db.get()));
  return false;
}

// Binds the key and runs a write whose other parameters are bound already (bindResult says how
// that went). Autocommit: the write is synced before sqlite3_step returns.
bool KeyValueStore::Impl::write(sqlite3_stmt* statement, const char* what, std::string_view key,
                                int bindResult) const {
  StatementUse use(statement);
  int rc = bindResult == SQLITE_OK ? bindText(statement, 1, key) : bindResult;
  if (rc != SQLITE_OK) {
    logFailure(what, key, sqlite3_errstr(rc));
    return false;
  }
  rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    logFailure(what, key, sqlite3_errmsg(connection.db.get()));
    return false;
  }
  return true;
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& filePath, Log& log) {
  auto impl = std::make_unique<Impl>(log, filePath);
  try {
    impl->start();
  } catch (const std::exception& e) {
    // The filesystem calls above report through error codes; this only catches what slips past.
    impl->connection = Connection{};
    impl->persistent = false;
    impl->startInMemory(e.what());
  }
  return std::make_unique<KeyValueStore>(Token{}, std::move(impl));
}

std::string KeyValueStore::defaultDataDirectory() { return gameFolder(XdgBase::Data); }

std::string KeyValueStore::defaultFilePath(const std::string& dataDir) {
  return (fs::path(dataDir) / "prefs.sqlite3").string();
}

KeyValueStore::KeyValueStore(Token, std::unique_ptr<Impl> i) : impl(std::move(i)) {}
KeyValueStore::~KeyValueStore() = default;

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
  const CachedValue& v = impl->lookup(key);
  return v.kind == CachedValue::Kind::Integer ? v.integer : defaultValue;
}

void KeyValueStore::setInt(std::string_view key, int value) {
  sqlite3_stmt* upsert = impl->connection.upsert.get();
  if (!upsert) {
    impl->logFailure("save", key, "no store is open");
    return;
  }
  const bool written = impl->write(upsert, "save", key, sqlite3_bind_int(upsert, 2, value));
  impl->remember(key, written, CachedValue{CachedValue::Kind::Integer, value, {}});
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
  const CachedValue& v = impl->lookup(key);
  return v.kind == CachedValue::Kind::Text ? v.text : std::string(defaultValue);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
  sqlite3_stmt* upsert = impl->connection.upsert.get();
  if (!upsert) {
    impl->logFailure("save", key, "no store is open");
    return;
  }
  const bool written = impl->write(upsert, "save", key, bindText(upsert, 2, value));
  impl->remember(key, written, CachedValue{CachedValue::Kind::Text, 0, std::string(value)});
}

bool KeyValueStore::hasKey(std::string_view key) const {
  return impl->lookup(key).kind != CachedValue::Kind::Absent;
}

void KeyValueStore::deleteKey(std::string_view key) {
  sqlite3_stmt* remove = impl->connection.remove.get();
  if (!remove) {
    impl->logFailure("delete", key, "no store is open");
    return;
  }
  const bool written = impl->write(remove, "delete", key, SQLITE_OK);
  impl->remember(key, written, CachedValue{});
}

bool KeyValueStore::persistent() const { return impl->persistent; }

}  // namespace pelloran
