#include "engine/store/key_value_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/store/store_sync.h"
#include "engine/store/xdg_folders.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

// Long enough to outwait a second copy of the game finishing a write, short enough not to
// freeze a frame for good. Once a write found the file locked, later writes do not wait at all
// until one gets through; the last try, on the way out, waits longest.
constexpr int kBusyTimeoutMs = 250;
constexpr int kClosingBusyTimeoutMs = 2000;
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
  StatementPtr dataVersion;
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
Failure openConnection(const std::string& target, bool inMemory, int busyTimeoutMs, Log& log, Connection& out) {
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection c;
  c.db.reset(raw);
  if (rc != SQLITE_OK) return failureOf(raw, rc);
  sqlite3_busy_timeout(c.db.get(), busyTimeoutMs);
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
  if (Failure f = prepare(c.db.get(), "PRAGMA data_version", c.dataVersion)) return f;
  out = std::move(c);
  return {};
}

// Only these say the file itself is broken. Anything else (a full disk, a lock, a file or folder
// the player may not read or write) leaves a file that may hold good progress.
bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another connection holds the lock: the file is fine, only busy.
bool isLock(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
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

namespace {

CachedValue columnValue(sqlite3_stmt* statement, int column) {
  CachedValue v;
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(statement, column);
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
      if (const unsigned char* text = sqlite3_column_text(statement, column))
        v.text.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
      break;
    }
    default:
      v.kind = CachedValue::Kind::Unreadable;
  }
  return v;
}

using Rows = std::map<std::string, CachedValue, std::less<>>;

// Every row that can still be read from the file at uri, opened read-only. The rows are walked
// in rowid order; where a page cannot be read the walk jumps ever further ahead, so rows past a
// damaged page are still found.
Rows readRows(const std::string& uri) {
  Rows out;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  DbPtr db(raw);
  StatementPtr scan;
  // A damaged schema would refuse every statement; the connection is read-only, so nothing can
  // be written through the lifted check.
  if (rc != SQLITE_OK || exec(db.get(), "PRAGMA writable_schema=ON") ||
      prepare(db.get(), "SELECT rowid, key, value FROM prefs WHERE rowid > ?1 ORDER BY rowid", scan))
    return out;
  sqlite3_int64 after = 0;
  sqlite3_int64 jump = 1;
  while (true) {
    sqlite3_reset(scan.get());
    sqlite3_bind_int64(scan.get(), 1, after);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(scan.get())) == SQLITE_ROW) {
      after = sqlite3_column_int64(scan.get(), 0);
      jump = 1;
      const unsigned char* key = sqlite3_column_text(scan.get(), 1);
      const CachedValue value = columnValue(scan.get(), 2);
      if (key && value.kind != CachedValue::Kind::Unreadable) out[reinterpret_cast<const char*>(key)] = value;
    }
    if (step == SQLITE_DONE) return out;
    if (after > std::numeric_limits<sqlite3_int64>::max() / 2 - jump) return out;
    after += jump;
    jump *= 2;
  }
}

// What can be read of the file at path without writing anything beside it. A folder the player
// may not write cannot hold the write-ahead log's index, and a file another program locks cannot
// be read through it, so the file is then read as it stands: without its log, maybe older than
// the store. Nothing decided from it is written back; raises compare with the file when written.
Rows readableRows(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#')
      uri += c == '%' ? "%25" : c == '?' ? "%3f" : "%23";
    else
      uri += c;
  }
  Rows read = readRows(uri);
  if (!read.empty()) return read;
  return readRows(uri + "?immutable=1");
}

}  // namespace

struct KeyValueStore::Impl {
  Impl(Log& l, std::string p) : log(l), path(std::move(p)) {}
  ~Impl() {
    waitForLock(kClosingBusyTimeoutMs);
    flush();
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  enum class WriteKind { Set, Raise };
  // A value waiting to be written: a Set replaces what the file holds, a Raise only a lower
  // integer (or none), decided inside the transaction that writes it.
  struct PendingWrite {
    WriteKind kind = WriteKind::Set;
    CachedValue value;
  };

  void start();
  void startFresh(const Failure& damage);
  void putBack(const std::string& aside);
  void playOnWithoutTheFile(const std::string& reason);
  void startInMemory(const std::string& reason);
  bool find(sqlite3_stmt* select, std::string_view key) const;
  bool write(std::string_view key, const CachedValue& value) const;
  bool run(sqlite3_stmt* statement, std::string_view key, int bindResult) const;
  CachedValue& lookup(std::string_view key) const;
  CachedValue readFromFile(std::string_view key) const;
  void set(std::string_view key, CachedValue value);
  void queueRaise(std::string_view key, int value);
  void flush();
  Failure writePending();
  bool writeOne(const std::string& key, PendingWrite& pendingWrite);
  void reportWriteFailure(const Failure& failure);
  void waitForLock(int milliseconds);
  void forgetReadsIfChangedElsewhere();
  bool reconnect();
  Failure carryOver(Rows rows);

  Log& log;
  std::string path;
  Connection connection;
  // No file this session: none was asked for, its folder cannot be made, or it is damaged and
  // was left in place for the next start to carry over.
  bool memoryOnly = false;
  // How long a write waits for another program's lock. Once one found the file locked, until
  // one gets through, no write waits: a frame is never held up by it more than once.
  int busyTimeoutMs = kBusyTimeoutMs;
  // PRAGMA data_version when the cache was last known to match the file: another connection's
  // commit changes it, this one's do not.
  sqlite3_int64 fileVersion = 0;
  // The game reads some keys every frame ("SOUND"); reads come from here, not from SQLite. It
  // also holds what could not be written yet, so the game plays on with it. Another copy of the
  // game may change the file meanwhile, so nothing here is trusted over the file when writing.
  mutable Rows cache;
  // Writes not on disk yet, retried at every write and at the end, all in one transaction.
  std::map<std::string, PendingWrite, std::less<>> pending;
  std::string lastWriteError;  // logged once until writing works again
};

CachedValue& KeyValueStore::Impl::lookup(std::string_view key) const {
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  return cache.emplace(std::string(key), readFromFile(key)).first->second;
}

CachedValue KeyValueStore::Impl::readFromFile(std::string_view key) const {
  sqlite3_stmt* select = connection.select.get();
  if (!select) return {};
  StatementUse use(select);
  if (!find(select, key)) return {};
  return columnValue(select, 0);
}

void KeyValueStore::Impl::start() {
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
    startInMemory("cannot create folder " + parent.string() + ": " + ec.message());
    return;
  }
  const Failure failure = openConnection(path, false, busyTimeoutMs, log, connection);
  if (!failure) return;
  if (isLock(failure.code)) waitForLock(0);
  if (isDamage(failure.code) && fs::is_regular_file(path, ec))
    startFresh(failure);
  else
    playOnWithoutTheFile(failure.message);
}

// The damaged file is kept beside a new one, and what can still be read of it is carried over.
// When the new store cannot be made whole (a full disk), the damaged file goes back in its place,
// so the next start carries it over; this session plays on from what could be read of it.
void KeyValueStore::Impl::startFresh(const Failure& damage) {
  std::string aside;
  if (std::string moveError = moveAside(path, aside); !moveError.empty()) {
    startInMemory(damage.message + "; " + moveError);
    return;
  }
  Rows readable = readableRows(aside);
  const std::size_t readableCount = readable.size();
  Failure failure = openConnection(path, false, busyTimeoutMs, log, connection);
  if (failure)
    cache = std::move(readable);
  else
    failure = carryOver(std::move(readable));
  if (!failure) {
    log.line("store: " + path + " is damaged (" + damage.message + "); kept it as " + aside + ", carried over " +
             std::to_string(readableCount) + " values into a new store");
    return;
  }
  connection = Connection{};
  pending.clear();
  putBack(aside);
  startInMemory(damage.message + "; cannot start a new store (" + failure.message + "), so left it in place with " +
                std::to_string(cache.size()) + " readable values for the next start to carry over");
}

// Undoes moveAside after the new store failed: its files go, the damaged ones come back.
void KeyValueStore::Impl::putBack(const std::string& aside) {
  std::error_code ec;
  for (const char* suffix : kSideFileSuffixes) {
    fs::remove(path + suffix, ec);
    if (fs::exists(fs::symlink_status(aside + suffix, ec))) fs::rename(aside + suffix, path + suffix, ec);
  }
  fs::rename(aside, path, ec);
  if (ec) log.line("store: cannot move " + aside + " back to " + path + ": " + ec.message());
}

// A healthy file the game cannot use now (no room, no permission, a lock, a folder in its place)
// stays where it is; the game plays on from what it can read of it and tries the file again at
// each write.
void KeyValueStore::Impl::playOnWithoutTheFile(const std::string& reason) {
  std::error_code ec;
  const bool readable = fs::is_regular_file(path, ec) && access(path.c_str(), R_OK) == 0;
  if (readable) cache = readableRows(path);
  lastWriteError = reason;
  log.line("store: cannot write " + path + " (" + reason + "); left it as it is and play on with the " +
           std::to_string(cache.size()) + " values read from it, keeping new ones in memory until it can be written");
}

void KeyValueStore::Impl::startInMemory(const std::string& reason) {
  memoryOnly = true;
  log.line("store: cannot use " + path + " (" + reason +
           "); progress is kept in memory for this session only");
}

// Steps select for key; true with the value in column 0 when the key is there.
bool KeyValueStore::Impl::find(sqlite3_stmt* select, std::string_view key) const {
  int rc = bindText(select, 1, key);
  if (rc != SQLITE_OK) {
    log.line("store: could not read '" + std::string(key) + "' in " + path + ": " + sqlite3_errstr(rc));
    return false;
  }
  rc = sqlite3_step(select);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE)
    log.line("store: could not read '" + std::string(key) + "' in " + path + ": " + sqlite3_errmsg(connection.db.get()));
  return false;
}

// Binds the key and runs a write whose other parameters are bound already (bindResult says how
// that went).
bool KeyValueStore::Impl::run(sqlite3_stmt* statement, std::string_view key, int bindResult) const {
  StatementUse use(statement);
  const int rc = bindResult == SQLITE_OK ? bindText(statement, 1, key) : bindResult;
  return rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE;
}

bool KeyValueStore::Impl::write(std::string_view key, const CachedValue& value) const {
  switch (value.kind) {
    case CachedValue::Kind::Integer:
      return run(connection.upsert.get(), key, sqlite3_bind_int(connection.upsert.get(), 2, value.integer));
    case CachedValue::Kind::Text:
      return run(connection.upsert.get(), key, bindText(connection.upsert.get(), 2, value.text));
    default:
      return run(connection.remove.get(), key, SQLITE_OK);
  }
}

void KeyValueStore::Impl::set(std::string_view key, CachedValue value) {
  if (auto it = cache.find(key); it != cache.end())
    it->second = value;
  else
    cache.emplace(std::string(key), value);
  pending.insert_or_assign(std::string(key), PendingWrite{WriteKind::Set, std::move(value)});
  flush();
}

void KeyValueStore::Impl::queueRaise(std::string_view key, int value) {
  const CachedValue asked{CachedValue::Kind::Integer, value, {}};
  auto [it, fresh] = pending.try_emplace(std::string(key), PendingWrite{WriteKind::Raise, asked});
  // A raise after a set still waiting keeps the set's kind: the higher of the two replaces the file's.
  if (CachedValue& queued = it->second.value; !fresh && (queued.kind != CachedValue::Kind::Integer || queued.integer < value))
    queued = asked;
  if (CachedValue& shown = lookup(key); shown.kind != CachedValue::Kind::Integer || shown.integer < value)
    shown = asked;
}

// Writes one pending value inside the open transaction. A raise reads the file first: what
// another copy of the game stored meanwhile is kept when it is higher, and shown from then on.
bool KeyValueStore::Impl::writeOne(const std::string& key, PendingWrite& pendingWrite) {
  CachedValue& value = pendingWrite.value;
  if (pendingWrite.kind == WriteKind::Raise) {
    const CachedValue stored = readFromFile(key);
    if (stored.kind == CachedValue::Kind::Integer && stored.integer >= value.integer) {
      cache[key] = stored;
      return true;
    }
    cache[key] = value;
  }
  return write(key, value);
}

// Every pending write in one transaction: all of them are on disk when it returns, or none.
Failure KeyValueStore::Impl::writePending() {
  sqlite3* db = connection.db.get();
  if (Failure f = exec(db, "BEGIN IMMEDIATE")) return f;
  for (auto& [key, pendingWrite] : pending) {
    if (!writeOne(key, pendingWrite)) {
      Failure f = failureOf(db, sqlite3_errcode(db));
      f.message = "'" + key + "': " + f.message;
      exec(db, "ROLLBACK");
      return f;
    }
  }
  if (Failure f = exec(db, "COMMIT")) {
    exec(db, "ROLLBACK");
    return f;
  }
  pending.clear();
  return {};
}

void KeyValueStore::Impl::forgetReadsIfChangedElsewhere() {
  sqlite3_stmt* version = connection.dataVersion.get();
  if (!version) return;
  StatementUse use(version);
  if (sqlite3_step(version) != SQLITE_ROW) return;
  const sqlite3_int64 now = sqlite3_column_int64(version, 0);
  if (std::exchange(fileVersion, now) == now) return;
  std::erase_if(cache, [this](const auto& entry) { return !pending.contains(entry.first); });
}

void KeyValueStore::Impl::waitForLock(int milliseconds) {
  busyTimeoutMs = milliseconds;
  if (connection.db) sqlite3_busy_timeout(connection.db.get(), milliseconds);
}

void KeyValueStore::Impl::reportWriteFailure(const Failure& failure) {
  if (isLock(failure.code)) waitForLock(0);
  if (lastWriteError.empty()) {
    const std::string others = pending.size() > 1 ? " and " + std::to_string(pending.size() - 1) + " more values" : "";
    log.line("store: could not save '" + pending.begin()->first + "'" + others + " in " + path + ": " + failure.message +
             "; will try again");
  }
  lastWriteError = failure.message;
}

// Tries the file again once it could not be opened. Writes are sets and raises decided against
// the file, so what this session keeps cannot lower what it holds, however little of it was read.
bool KeyValueStore::Impl::reconnect() {
  if (memoryOnly) return false;
  Connection fresh;
  if (Failure f = openConnection(path, false, busyTimeoutMs, log, fresh)) {
    if (isLock(f.code)) waitForLock(0);
    return false;
  }
  connection = std::move(fresh);
  // What was read without the connection may be older than the file: read it again.
  std::erase_if(cache, [this](const auto& entry) { return !pending.contains(entry.first); });
  return true;
}

// Writes rows into the new store in one transaction.
Failure KeyValueStore::Impl::carryOver(Rows rows) {
  cache = std::move(rows);
  for (const auto& [key, value] : cache) pending.insert_or_assign(key, PendingWrite{WriteKind::Set, value});
  return writePending();
}

// Writes every pending value; on failure they all stay pending. The first failure is logged, and
// so is the moment writing works again.
void KeyValueStore::Impl::flush() {
  if (pending.empty() || (!connection.db && !reconnect())) return;
  if (Failure f = writePending()) {
    reportWriteFailure(f);
    return;
  }
  storeFileWritten();
  if (busyTimeoutMs == 0) waitForLock(kBusyTimeoutMs);
  if (!lastWriteError.empty()) log.line("store: " + path + " can be written again; every value is saved");
  lastWriteError.clear();
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& filePath, Log& log) {
  auto impl = std::make_unique<Impl>(log, filePath);
  try {
    impl->start();
  } catch (const std::exception& e) {
    // The filesystem calls above report through error codes; this only catches what slips past.
    impl->connection = Connection{};
    impl->startInMemory(e.what());
  }
  return std::make_unique<KeyValueStore>(Token{}, std::move(impl));
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory(Log& log) {
  auto impl = std::make_unique<Impl>(log, "(memory)");
  impl->memoryOnly = true;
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

void KeyValueStore::setInt(std::string_view key, int value) { impl->set(key, CachedValue{CachedValue::Kind::Integer, value, {}}); }

int KeyValueStore::raiseInt(std::string_view key, int value) {
  impl->queueRaise(key, value);
  impl->flush();
  return getInt(key);
}

void KeyValueStore::raiseInts(const std::vector<std::pair<std::string, int>>& values) {
  for (const auto& [key, value] : values) impl->queueRaise(key, value);
  impl->flush();
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
  const CachedValue& v = impl->lookup(key);
  return v.kind == CachedValue::Kind::Text ? v.text : std::string(defaultValue);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
  impl->set(key, CachedValue{CachedValue::Kind::Text, 0, std::string(value)});
}

bool KeyValueStore::hasKey(std::string_view key) const {
  return impl->lookup(key).kind != CachedValue::Kind::Absent;
}

void KeyValueStore::deleteKey(std::string_view key) { impl->set(key, CachedValue{}); }

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
  Rows all;
  StatementPtr scan;
  sqlite3* db = impl->connection.db.get();
  if (db && !prepare(db, "SELECT key, value FROM prefs", scan))
    while (sqlite3_step(scan.get()) == SQLITE_ROW)
      if (const unsigned char* key = sqlite3_column_text(scan.get(), 0))
        all[reinterpret_cast<const char*>(key)] = columnValue(scan.get(), 1);
  // With the file open, only what is not written yet is newer than it; without, the cache is all.
  for (const auto& [key, value] : impl->cache)
    if (!db || impl->pending.contains(key)) all[key] = value;
  std::vector<Entry> out;
  for (auto& [key, value] : all) {
    if (value.kind == CachedValue::Kind::Integer) out.push_back(Entry{key, false, value.integer, {}});
    if (value.kind == CachedValue::Kind::Text) out.push_back(Entry{key, true, 0, std::move(value.text)});
  }
  return out;
}

void KeyValueStore::catchUp() {
  impl->flush();
  impl->forgetReadsIfChangedElsewhere();
}

bool KeyValueStore::persistent() const { return impl->connection.db && impl->pending.empty(); }

}  // namespace pelloran
