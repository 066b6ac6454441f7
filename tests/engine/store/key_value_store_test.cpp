/*
 * Checks a store of whole numbers and texts kept in an SQLite file, through what it returns, what
 * it leaves on disk and what it logs. A typical test writes through one store, closes it and opens
 * another on the same path, so that the second can only know what reached the file. Trouble is
 * made from outside: damaged bytes, permissions, a full tmpfs, a failing SQLite file system, or a
 * second connection holding a lock. The rules behind the tests are that a healthy file is not
 * replaced, a failed write waits in memory and is tried again, and each trouble costs one log line
 * rather than one per write.
 */
#include "engine/store/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>  // only for a second connection that holds the file's write lock
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "tests/engine/store/faulty_vfs.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing it with real content fails
// instead of throwing.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the parent folder first, since the tests start without one. The stream closes on return,
// so the bytes are in the file before a store opens it.
void writeBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The standard fixes the sequence of mt19937, so a seed gives the same bytes in every run and a
// damaged file can be made again exactly.
std::string randomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xff);
  return bytes;
}

// Both parts must be in the same line. An empty part is found in any line, so passing "" for one
// of them counts the lines that hold the other.
size_t countLinesWith(const Log& log, const std::string& a, const std::string& b) {
  return static_cast<size_t>(std::count_if(log.lines().begin(), log.lines().end(), [&](auto& l) {
    return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
  }));
}

// The value makeFullStoreBytes() gives row i.
std::string fullStoreValue(int i) { return std::string(200, static_cast<char>('a' + i % 26)); }

// A healthy store with progress in it, closed.
void saveProgress(const std::string& path, Log& log) {
  // The store closes when this returns. As the last connection to a file in WAL mode it moves the
  // log into the main file, so callers can compare or damage that file alone.
  auto store = KeyValueStore::open(path, log);
  store->setInt("stars", 3);
  store->setString("name", "kept");
}

// Holds the folder and the log that the stores of a test share. Stores are locals of the test
// body, so they close before either of them goes away.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { log.setEchoToStderr(false); }

  // Inside a folder that does not exist yet, so every test also covers making it.
  std::string file() const { return (dir / "data" / "prefs.sqlite3").string(); }
  // Each call opens the same path anew. Called while an earlier store is still alive, it gives a
  // second copy working on one file.
  std::unique_ptr<KeyValueStore> openStore() { return KeyValueStore::open(file(), log); }

  // A real store with enough rows to span several pages, closed so it is all in the main file.
  std::string makeFullStoreBytes() {
    {
      // The inner scope closes the store before its file is read. 300 values of 200 characters
      // make 60,000 bytes, which is at least 15 pages of 4096.
      auto store = openStore();
      for (int i = 0; i < 300; ++i)
        store->setString("level" + std::to_string(i), fullStoreValue(i));
    }
    std::string bytes = readBytes(file());
    // The caller gets only the bytes: the path is free again for a damaged version, and the log is
    // empty for the lines that version causes.
    fs::remove(file());
    log.clear();
    return bytes;
  }

  // Opens a store on a healthy file while `fail` holds, then `heal`s: the file stays as it was,
  // the game plays on with its values, and the write made meanwhile is saved after. Returns the
  // store, open and healthy.
  std::unique_ptr<KeyValueStore> expectTheFileKeptAndTheWriteRetried(const std::function<void()>& fail,
                                                                     const std::function<void()>& heal) {
    saveProgress(file(), log);
    // Taken before the fault starts, as the measure that opening and writing under the fault
    // changed nothing in the file.
    const std::string before = readBytes(file());
    fail();
    log.clear();
    auto store = openStore();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(countLinesWith(log, file(), "left it as it is"), 1u) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(store->getInt("stars"), 3) << "plays on from the file";
    // This write meets the fault, so it lives only in memory: the store says it is not persistent
    // and the file keeps its old bytes.
    store->setInt("stars2", 2);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_FALSE(fs::exists(file() + ".corrupt-1"));

    // Healing alone saves nothing yet. The next write, "stars3", also carries the waiting "stars2"
    // to disk.
    heal();
    store->setInt("stars3", 1);
    EXPECT_TRUE(store->persistent()) << "written once the disk works";
    EXPECT_EQ(countLinesWith(log, file(), "written again"), 1u);
    // Closed explicitly first: the assignment alone would open the new store while the old one was
    // still open, because its right side runs before the old store is released.
    store.reset();
    store = openStore();
    EXPECT_EQ(store->getInt("stars"), 3);
    EXPECT_EQ(store->getInt("stars2"), 2) << "the write that failed was tried again";
    EXPECT_EQ(store->getInt("stars3"), 1);
    return store;
  }

  const testing::TempDir scratch;
  // Refers into `scratch`, so it has to be declared after it.
  const fs::path& dir = scratch.path();
  Log log;
};

TEST_F(KeyValueStoreTest, RoundTripsValuesAndKeepsThemAcrossReopen) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"one", 1}, {"minus", -1}, {"max", INT_MAX}, {"min", INT_MIN}};
  // The text with a NUL is built with its length, 3; without that the string would end at "a" and
  // the case would test nothing.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"empty", ""},
      {"word", "hello"},
      {"unicode", "ключ 日本 مرحبا"},
      {"nul", std::string("a\0b", 3)},
      {"long", std::string(10000, 'x')}};
  {
    auto store = openStore();
    ASSERT_TRUE(store->persistent());
    for (const auto& [key, value] : ints) store->setInt(key, value);
    for (const auto& [key, value] : texts) store->setString(key, value);
  }
  auto store = openStore();
  EXPECT_TRUE(store->persistent());
  // The default differs from every stored number, so a lost "zero" reads as 12345 and cannot pass
  // for the stored 0. The texts do the same with "default" for the empty one.
  for (const auto& [key, value] : ints) EXPECT_EQ(store->getInt(key, 12345), value) << key;
  for (const auto& [key, value] : texts) EXPECT_EQ(store->getString(key, "default"), value) << key;
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreTest, AnEngineWithAMemoryStoreKeepsValuesWithoutTouchingItsDataFolder) {
  EngineConfig config;
  config.headless = true;
  config.quietLog = true;
  // The folder does not exist at this point, so finding it at the end would show that the memory
  // store had touched the disk.
  config.dataDir = (dir / "data").string();
  config.memoryStore = true;
  Engine engine(config);
  engine.store().setInt("level1", 3);
  engine.store().setString("name", "x");
  EXPECT_EQ(engine.store().getInt("level1"), 3);
  EXPECT_EQ(engine.store().getString("name"), "x");
  EXPECT_FALSE(engine.store().persistent());
  EXPECT_FALSE(fs::exists(dir / "data"));
  EXPECT_FALSE(engine.log().contains("store:"));
}

TEST_F(KeyValueStoreTest, MissingKeysAndOtherKindsReadAsDefault) {
  auto store = openStore();
  EXPECT_FALSE(store->hasKey("missing"));
  EXPECT_EQ(store->getInt("missing"), 0);
  EXPECT_EQ(store->getInt("missing", 42), 42);
  EXPECT_EQ(store->getString("missing"), "");
  EXPECT_EQ(store->getString("missing", "fallback"), "fallback");

  store->setString("text", "12");
  store->setInt("number", 7);
  EXPECT_TRUE(store->hasKey("text"));
  EXPECT_TRUE(store->hasKey("number"));
  EXPECT_EQ(store->getInt("text", -5), -5) << "a text is not parsed as a number";
  EXPECT_EQ(store->getString("number", "none"), "none");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreTest, OverwritesAndDeletes) {
  auto store = openStore();
  store->setInt("stars", 1);
  store->setInt("stars", 3);
  EXPECT_EQ(store->getInt("stars"), 3);
  // A key holds one kind at a time: the text replaces the number, and reading it as a number then
  // gives the default, not the earlier 3.
  store->setString("stars", "three");
  EXPECT_EQ(store->getString("stars"), "three");
  EXPECT_EQ(store->getInt("stars", -1), -1);
  store->setInt("kept", 9);

  store->deleteKey("stars");
  // Deleting a key that was never set is allowed, and the empty log at the end shows that it is
  // not reported either.
  store->deleteKey("never-there");
  EXPECT_FALSE(store->hasKey("stars"));
  EXPECT_EQ(store->getString("stars", "gone"), "gone");

  store.reset();
  store = openStore();
  EXPECT_FALSE(store->hasKey("stars"));
  EXPECT_EQ(store->getInt("kept"), 9);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreTest, ListsEveryEntryInKeyOrderWhetherReadYetOrNot) {
  {
    auto store = openStore();
    store->setInt("level2", 3);
    store->setString("name", "ball");
    store->setInt("gone", 1);
    store->setInt("SOUND", 1);
  }
  auto store = openStore();
  // The second store now has entries in every state: "SOUND" read, "gone" deleted, "level10" newly
  // written, "level2" and "name" not read yet. The list has to merge them.
  EXPECT_EQ(store->getInt("SOUND"), 1) << "one value read, the others only in the file";
  store->deleteKey("gone");
  store->setInt("level10", 2);
  using E = KeyValueStore::Entry;
  // Keys sort by their characters, not as words or numbers: capitals come before small letters,
  // and "level10" before "level2" because '1' is less than '2'. The flag marks a text, and the
  // field of the other kind stays 0 or empty.
  const std::vector<E> expected = {E{"SOUND", false, 1, ""}, E{"level10", false, 2, ""}, E{"level2", false, 3, ""},
                                   E{"name", true, 0, "ball"}};
  EXPECT_EQ(store->entries(), expected);
  EXPECT_EQ(KeyValueStore::inMemory(log)->entries(), std::vector<E>{});
}

TEST_F(KeyValueStoreTest, KeysWithSqlCharactersAreStoredLiterally) {
  // These would change the meaning of a statement if pasted into it: quotes, a comment, wildcards,
  // parameter names. The empty key is valid as well.
  const std::vector<std::string> keys = {"it's",        "\"quoted\"", "a'); DROP TABLE prefs; --",
                                         "' OR '1'='1", "%",          "_",
                                         "?1",          ":name",      "back\\slash",
                                         "with space",  "",           "semi;colon"};
  {
    auto store = openStore();
    EXPECT_FALSE(store->hasKey("%")) << "a wildcard must not match other keys";
    // Each key gets its own number, such as 104 for "%" and 105 for "_", so two keys taken for one
    // another show up as a wrong value.
    for (size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int>(i) + 100);
    // Pasted into a DELETE, this key would match every row. The checks after reopening show that
    // only its own entry went.
    store->deleteKey("' OR '1'='1");
  }
  auto store = openStore();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == "' OR '1'='1") {
      EXPECT_FALSE(store->hasKey(keys[i]));
      continue;
    }
    EXPECT_EQ(store->getInt(keys[i], -1), static_cast<int>(i) + 100) << keys[i];
  }
  EXPECT_FALSE(store->hasKey("its"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreTest, DamagedFilesAreKeptAsideAndWhatCanBeReadIsCarriedOver) {
  struct Case {
    const char* name;
    // A function rather than the bytes themselves, because makeFullStoreBytes() uses and then
    // removes file(). It must run in its own turn, after the case before it has cleaned up.
    std::function<std::string()> bytes;
    int leastCarried;  // rows of makeFullStoreBytes() still readable
  };
  const auto pageOverwritten = [this](int page) {
    std::string b = makeFullStoreBytes();
    const std::string junk = randomBytes(4096, 2);
    // SQLite numbers pages from 1, so page 2 starts at byte 4096 and page 8 at byte 28672.
    std::copy(junk.begin(), junk.end(), b.begin() + 4096 * (page - 1));
    return b;
  };
  // The last number is a lower bound. A page of 4096 bytes holds at most 20 values of 200
  // characters, so 250 of 300 leaves room for losing two pages of rows.
  const std::vector<Case> cases = {
      {"random bytes", [] { return randomBytes(8192, 1); }, 0},
      {"short junk", [] { return std::string("not a store"); }, 0},
      {"truncated store",
       [this] {
         std::string b = makeFullStoreBytes();
         return b.substr(0, b.size() / 2);
       },
       100},
      {"table's first page overwritten", [&] { return pageOverwritten(2); }, 0},
      {"a page of rows overwritten", [&] { return pageOverwritten(8); }, 250},
  };
  int expectedAside = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string damaged = c.bytes();
    writeBytes(file(), damaged);
    log.clear();
    ++expectedAside;
    // Files kept aside stay in the folder for the whole test, so the store has to pick a new
    // number each time: the first case gives .corrupt-1, the fifth .corrupt-5.
    const std::string aside = file() + ".corrupt-" + std::to_string(expectedAside);

    auto store = openStore();
    EXPECT_TRUE(store->persistent());
    ASSERT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines()[0]);
    // The space matters: the path of the store is also the beginning of the path kept aside, so
    // without it one path in the line would satisfy both parts.
    EXPECT_EQ(countLinesWith(log, file() + " ", aside), 1u) << log.lines()[0];
    EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos) << "one line, however long the report";
    EXPECT_EQ(readBytes(aside), damaged) << "the damaged file must be kept as it was";

    int carried = 0;
    // A row may be missing, but a row that is there must have its exact value. The count is then
    // held against the number the log line claims.
    for (int i = 0; i < 300; ++i) {
      const std::string key = "level" + std::to_string(i);
      if (!store->hasKey(key)) continue;
      ++carried;
      EXPECT_EQ(store->getString(key), fullStoreValue(i)) << key;
    }
    EXPECT_GE(carried, c.leastCarried);
    EXPECT_NE(log.lines()[0].find("carried over " + std::to_string(carried) + " values"), std::string::npos)
        << log.lines()[0];
    // Whether the last row survives depends on the damage, so no value is demanded here. Only the
    // answer has to be the same after reopening.
    const bool carriedLast = store->hasKey("level299");
    store->setInt("fresh", expectedAside);
    store.reset();
    store = openStore();
    EXPECT_EQ(store->getInt("fresh"), expectedAside);
    EXPECT_EQ(store->hasKey("level299"), carriedLast) << "what was carried over is saved";
    EXPECT_EQ(log.lines().size(), 1u);
    store.reset();
    // Removes the store but not the files kept aside, whose numbers the next case counts on.
    fs::remove(file());
  }
  // The earlier files must still be there at the end, so a later damage has not overwritten one of
  // them.
  for (int n = 1; n <= expectedAside; ++n)
    EXPECT_TRUE(fs::exists(file() + ".corrupt-" + std::to_string(n))) << n;
}

TEST_F(KeyValueStoreTest, EmptyFileIsANewStoreNotADamagedOne) {
  // To SQLite a file of zero bytes is a valid empty database, so it is neither kept aside nor
  // logged.
  writeBytes(file(), "");
  auto store = openStore();
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(fs::exists(file() + ".corrupt-1"));
}

TEST_F(KeyValueStoreTest, UnusableFolderFallsBackToMemory) {
  // A plain file in the way stops the folder from being made even for root, whom permissions would
  // not stop.
  writeBytes(dir / "blocker", "a file where the folder should be");
  const std::string path = (dir / "blocker" / "prefs.sqlite3").string();
  auto store = KeyValueStore::open(path, log);
  EXPECT_FALSE(store->persistent());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(countLinesWith(log, path, "memory"), 1u) << log.lines()[0];

  store->setInt("stars", 2);
  store->setString("name", "ball");
  EXPECT_EQ(store->getInt("stars"), 2);
  EXPECT_EQ(store->getString("name"), "ball");
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(KeyValueStoreTest, FailedWriteIsLoggedAndTheStoreKeepsWorking) {
  auto store = openStore();
  store->setInt("before", 1);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  std::string mode;
  sqlite3_exec(
      other, "PRAGMA journal_mode",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        // Zero lets sqlite3_exec go on; any other result would abort the query.
        return 0;
      },
      &mode, nullptr);
  EXPECT_EQ(mode, "wal");
  // IMMEDIATE takes the write lock at once, while a plain BEGIN would take it only at the first
  // write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->setInt("blocked", 2);
  EXPECT_EQ(countLinesWith(log, "'blocked'", file()), 1u);
  store->setInt("blocked too", 3);
  EXPECT_EQ(countLinesWith(log, "could not save", file()), 1u) << "one line while the lock lasts";
  EXPECT_FALSE(store->persistent()) << "a value not on disk is not reported saved";
  EXPECT_EQ(store->getInt("blocked"), 2) << "the game plays on with what it set";
  EXPECT_EQ(store->getInt("before"), 1) << "reads go on while another writer holds the lock";

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The first write after the lock is gone takes the two waiting ones with it. The log then has
  // two lines in all: one for the failure, one for the recovery.
  store->setInt("after", 3);
  EXPECT_TRUE(store->persistent());
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(countLinesWith(log, file(), "written again"), 1u) << log.lines()[1];
  store.reset();
  store = openStore();
  EXPECT_EQ(store->getInt("blocked"), 2) << "the failed write was tried again";
  EXPECT_EQ(store->getInt("blocked too"), 3);
  EXPECT_EQ(store->getInt("after"), 3);
}

// A connection of another program to the store's file.
class OtherConnection {
 public:
  explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db); }
  // Closing rolls back a transaction that is still open, so destroying the object also gives up
  // its locks.
  ~OtherConnection() { sqlite3_close(db); }
  // Two objects sharing one handle would close it twice.
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;
  // Takes several statements separated by semicolons. The first one that fails stops the rest and
  // gives false.
  bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db = nullptr;
};

// Raising must compare with what the file holds now, not with the value read earlier. With 0
// remembered, 3 in the file and a raise to 1, a comparison against memory would store 1 and lose
// the 3.
TEST_F(KeyValueStoreTest, AStoredBestIsNeverLoweredByWhatThisCopyReadBefore) {
  // Each row stores 3 behind the back of a store that read 0 and then raises to 1.
  struct Case {
    const char* name;
    std::function<void()> beforeOpen;    // with the store's file closed
    std::function<void()> afterReading;  // with the store open, its 0 read
    std::function<void()> afterRaising;
    const char* logPart;  // what the store says of it, if anything
  };
  // Kept outside the cases, since one step opens them and a later step closes them.
  std::unique_ptr<KeyValueStore> other;
  std::unique_ptr<OtherConnection> locker;
  const auto none = [] {};
  const auto closeOthers = [&] {
    other.reset();
    locker.reset();
  };
  const std::vector<Case> cases = {
      {"a second copy clears the level", none,
       [&] {
         other = openStore();
         EXPECT_EQ(other->raiseInt("level2", 3), 3);
       },
       closeOthers, ""},
      {"a second copy imports progress", none,
       [&] {
         other = openStore();
         other->raiseInts({{"level2", 3}, {"level3", 2}});
       },
       closeOthers, ""},
      {"another program holds the lock over a log the store cannot read",
       [&] {
         // The 3 stays in the write-ahead log, which a read of the locked file does not see.
         locker = std::make_unique<OtherConnection>(file());
         // With automatic checkpoints off, the inserted 3 is committed but stays in the log. The
         // exclusive transaction begins after that, so closing the connection undoes only the
         // empty transaction and the 3 remains.
         ASSERT_TRUE(locker->exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                  "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value);"
                                  "INSERT INTO prefs VALUES ('level2', 3);"
                                  "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"));
       },
       none, closeOthers, "database is locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveProgress(file(), log);
    log.clear();
    c.beforeOpen();
    auto store = openStore();
    EXPECT_EQ(store->getInt("level2"), 0);
    // For a case without a log part this counts every line naming the file and demands none; for
    // the locked case it demands at least one.
    EXPECT_EQ(countLinesWith(log, file(), c.logPart) > 0, *c.logPart != '\0');
    c.afterReading();
    // The result is only shown in the message, not checked: while the file is locked the store
    // cannot know of the 3.
    const int kept = store->raiseInt("level2", 1);
    c.afterRaising();
    store->setInt("later", 1);  // a write once the others are gone
    EXPECT_EQ(store->getInt("level2"), 3) << "raised to " << kept;
    store.reset();
    store = openStore();
    EXPECT_EQ(store->getInt("level2"), 3);
    EXPECT_EQ(store->getInt("stars"), 3);
    store.reset();
    // Removes the whole folder, so that no write-ahead log or other side file reaches the next
    // case.
    fs::remove_all(dir / "data");
  }
}

using KeyValueStoreDeathTest = KeyValueStoreTest;

// Collects what a child process finds wrong; its exit code tells the parent.
class ChildChecks {
 public:
  // A failed gtest check in the child would not reach the parent, so the texts are gathered here
  // instead.
  void expect(bool ok, const std::string& what) {
    if (!ok) failures += what + "\n";
  }
  // _Exit runs no destructors, so the child does not delete the scratch folder that the parent
  // still uses.
  [[noreturn]] void exit() const {
    std::fputs(failures.c_str(), stderr);
    std::_Exit(failures.empty() ? 0 : 1);
  }

 private:
  std::string failures;
};

// Permissions bind everyone but root; a test run as root plays the player as nobody.
void becomeAPlayer() {
  if (geteuid() != 0) return;
  // The group goes first, because a process that has given up root may no longer change it. There
  // is no way back, so this belongs in a child process only; exit code 3 makes the parent's check
  // fail.
  if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(3);
}

TEST_F(KeyValueStoreDeathTest, AHealthyFileThePlayerCannotWriteOrReadIsLeftAsItIs) {
  struct Case {
    const char* name;
    fs::perms folder;
    fs::perms file;
    bool readable;
  };
  // In the first case the file can be read, but SQLite cannot create its side files in the folder.
  // In the second the folder is fine and the file itself cannot be opened.
  for (const Case& c : {Case{"read-only data folder", fs::perms(0555), fs::perms(0644), true},
                        Case{"unreadable file", fs::perms(0755), fs::perms(0000), false}}) {
    SCOPED_TRACE(c.name);
    saveProgress(file(), log);
    const std::string before = readBytes(file());
    // The child may have become another user, who must be able to pass through this folder to
    // reach the store at all.
    fs::permissions(dir, fs::perms(0755));
    fs::permissions(file(), c.file);
    fs::permissions(dir / "data", c.folder);
    EXPECT_EXIT(
        {
          becomeAPlayer();
          ChildChecks checks;
          Log childLog;
          childLog.setEchoToStderr(false);
          auto store = KeyValueStore::open(file(), childLog);
          checks.expect(childLog.lines().size() == 1, "one log line");
          checks.expect(countLinesWith(childLog, file(), "left it as it is") == 1, "the line says the file stays");
          checks.expect(store->getInt("stars") == (c.readable ? 3 : 0), "plays on from what it can read");
          store->setInt("stars", 1);
          checks.expect(store->getInt("stars") == 1, "new values are kept in memory");
          checks.expect(!store->persistent(), "a value only in memory is not reported saved");
          store.reset();
          checks.expect(childLog.lines().size() == 1, "still one log line");
          checks.exit();
        },
        ::testing::ExitedWithCode(0), "");
    // Undone before the parent looks: unless it is root, it could neither read the file nor remove
    // anything from the folder.
    fs::permissions(dir / "data", fs::perms(0755));
    fs::permissions(file(), fs::perms(0644));
    EXPECT_EQ(readBytes(file()), before) << "the healthy file is untouched";
    EXPECT_FALSE(fs::exists(file() + ".corrupt-1"));
    auto store = openStore();
    // The child set "stars" to 1, but only in its own memory, so the 3 saved before must still be
    // here.
    EXPECT_EQ(store->getInt("stars"), 3) << "nothing earned before is lowered";
    EXPECT_EQ(store->getString("name"), "kept");
    store.reset();
    fs::remove_all(dir / "data");
  }
}

TEST_F(KeyValueStoreTest, AFolderInPlaceOfTheFileIsLeftAsItIs) {
  // Makes a folder at the very path of the store. It cannot be opened as a database, but it is not
  // a damaged one, so it must not be moved aside.
  fs::create_directories(file());
  auto store = openStore();
  EXPECT_FALSE(store->persistent());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(countLinesWith(log, file(), "left it as it is"), 1u) << log.lines()[0];
  store->setInt("stars", 2);
  EXPECT_EQ(store->getInt("stars"), 2);
  EXPECT_TRUE(fs::is_directory(file()));
  EXPECT_FALSE(fs::exists(file() + ".corrupt-1"));
}

// A tmpfs of a few pages, mounted over the data folder while the object lives.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& at) : folder(at) {
    fs::create_directories(at);
    // Mounting needs privileges. Without them `mounted` stays false, and the test has to ask
    // ready() before going on.
    mounted = mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k") == 0;
  }
  ~SmallDisk() {
    // MNT_DETACH takes the mount away even if a file on it is still open, where a plain unmount
    // would answer busy. The files on it go with it, and the scratch folder can then be removed.
    if (mounted) umount2(folder.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool ready() const { return mounted; }
  // Fills what is left with one file.
  void fill() const {
    std::ofstream out(folder / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Writes until the stream fails. This needs the mount: on the ordinary disk it would go on
    // until that was full, so ready() must be true first.
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  void free() const { fs::remove(folder / "filler"); }

 private:
  fs::path folder;
  bool mounted = false;
};

TEST_F(KeyValueStoreTest, AFullDiskKeepsTheFileAndSavesOnceThereIsRoomAgain) {
  // Mounted before anything is saved, because the mount hides whatever the folder held. The
  // healthy file is then written to the small disk.
  const SmallDisk disk(dir / "data");
  if (!disk.ready()) GTEST_SKIP() << "no tmpfs can be mounted here";
  expectTheFileKeptAndTheWriteRetried([&] { disk.fill(); }, [&] { disk.free(); });
}

TEST_F(KeyValueStoreTest, CatchingUpReadsWhatAnotherCopyStoredAndKeepsWhatIsNotWrittenYet) {
  auto store = openStore();
  store->setInt("SOUND", 1);
  store->catchUp();
  // The store now remembers that "level2" is missing, so the other copy's 3 stays unseen until
  // catchUp().
  EXPECT_EQ(store->getInt("level2"), 0);
  auto other = openStore();
  other->setInt("level2", 3);
  other->setInt("SOUND", 0);
  EXPECT_EQ(store->getInt("level2"), 0) << "what was read stands until caught up";
  store->catchUp();
  EXPECT_EQ(store->getInt("level2"), 3);
  EXPECT_EQ(store->getInt("SOUND"), 0);

  OtherConnection locker(file());
  ASSERT_TRUE(locker.exec("BEGIN IMMEDIATE"));
  store->setInt("SOUND", 1);  // waits for the lock, then stays queued
  store->catchUp();
  EXPECT_EQ(store->getInt("SOUND"), 1) << "a value not written yet is not forgotten";
  EXPECT_FALSE(store->persistent());
  ASSERT_TRUE(locker.exec("ROLLBACK"));
  // Catching up writes the waiting 1 before it reads again; the other order would bring back the 0
  // that is still in the file.
  store->catchUp();
  EXPECT_TRUE(store->persistent()) << "queued writes are tried again when catching up";
  EXPECT_EQ(other->getInt("SOUND"), 0) << "the other copy's read stands";
  other->catchUp();
  EXPECT_EQ(other->getInt("SOUND"), 1);
}

TEST_F(KeyValueStoreTest, ADamagedStoreThatCannotBeReplacedOnAFullDiskIsCarriedOverAtTheNextStart) {
  // Made before the mount: makeFullStoreBytes() works in the same folder, which the small disk
  // then covers.
  std::string bytes = makeFullStoreBytes();
  bytes.resize(bytes.size() / 2);
  // A rollback-journal file: one in WAL mode needs room for its index before the damage shows.
  bytes[18] = bytes[19] = 1;
  const SmallDisk disk(dir / "data");
  if (!disk.ready()) GTEST_SKIP() << "no tmpfs can be mounted here";
  writeBytes(file(), bytes);
  {
    // Filled only after the damaged file is in place, so there is no room left for a replacement.
    disk.fill();
    auto store = openStore();
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(countLinesWith(log, file(), "next start"), 1u) << log.lines()[0];
    EXPECT_EQ(store->getString("level0"), fullStoreValue(0)) << "plays on from what could be read";
    store->setInt("fresh", 1);
    EXPECT_EQ(store->getInt("fresh"), 1);
  }
  disk.free();
  // The store was closed while the disk was still full, so nothing from that session, "fresh"
  // included, has reached the file.
  EXPECT_EQ(readBytes(file()), bytes) << "the damaged file is back in its place";
  EXPECT_FALSE(fs::exists(file() + ".corrupt-1"));
  log.clear();
  auto store = openStore();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(countLinesWith(log, file(), ".corrupt-1"), 1u);
  EXPECT_EQ(store->getString("level0"), fullStoreValue(0)) << "carried over once there is room";
}

TEST_F(KeyValueStoreDeathTest, WriteSurvivesTheProcessDyingRightAfter) {
  // The code 7 shows that the child got past both writes; a crash on the way would end it
  // differently.
  EXPECT_EXIT(
      {
        auto store = openStore();
        store->setInt("stars", 3);
        store->setString("name", "kept");
        std::_Exit(7);  // no destructor, no close: only what was committed remains
      },
      ::testing::ExitedWithCode(7), "");
  // No store closed the file, so the values may still be in the write-ahead log, which SQLite
  // reads when the file is opened again.
  auto store = openStore();
  EXPECT_EQ(store->getInt("stars"), 3);
  EXPECT_EQ(store->getString("name"), "kept");
}

using pelloran::testing::ScopedEnv;

TEST_F(KeyValueStoreTest, InjectedDiskFaultsKeepTheFileAndTheWritesAreRetried) {
  // Declared before the store, so it is destroyed after it: the store must not outlive the file
  // system it was opened on.
  testing::FaultyVfs vfs;
  auto store = expectTheFileKeptAndTheWriteRetried([&] { vfs.setFailing(true); }, [&] { vfs.setFailing(false); });

  // The disk fails again while the store is open: both writes wait, one line says so.
  vfs.setFailing(true);
  store->setInt("stars4", 4);
  store->setString("name", "later");
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(countLinesWith(log, "could not save", "will try again"), 1u);
  EXPECT_EQ(store->getString("name"), "later");
  // No write follows the healing, so only the attempt made at closing can bring "stars4" and the
  // new name to disk.
  vfs.setFailing(false);
  store.reset();  // the last try, on the way out
  store = openStore();
  EXPECT_EQ(store->getInt("stars2"), 2);
  EXPECT_EQ(store->getInt("stars4"), 4);
  EXPECT_EQ(store->getString("name"), "later");
}

TEST(KeyValueStorePaths, DataDirectoryFollowsXdgThenHome) {
  struct Case {
    // No value means the variable is unset, which is a different case from one set to an empty
    // text.
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
  };
  // A slash at the end is not doubled, and an empty or relative XDG path is passed over in favour
  // of HOME. With neither variable the result is a relative folder.
  const std::vector<Case> cases = {
      {"/data/xdg", "/home/u", "/data/xdg/pelloran"},
      {"/data/xdg/", "/home/u", "/data/xdg/pelloran"},
      {std::nullopt, "/home/u", "/home/u/.local/share/pelloran"},
      {"", "/home/u", "/home/u/.local/share/pelloran"},
      {"relative/dir", "/home/u", "/home/u/.local/share/pelloran"},
      {std::nullopt, std::nullopt, "pelloran"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(KeyValueStore::defaultDataDirectory(), c.expected) << c.xdg.value_or("(unset)");
  }
  EXPECT_EQ(KeyValueStore::defaultFilePath("/data/xdg/pelloran"),
            "/data/xdg/pelloran/prefs.sqlite3");
}

}  // namespace
}  // namespace pelloran
