#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelloran {

class Log;

/// Saved preferences and progress: integers and texts by key, kept in one file.
/// Every write is on disk when it returns, or logged and kept to be tried again at the next write
/// and at the end; nothing here throws. Another copy of the game may write the same file: reads
/// lag behind it until catchUp(), raises never lower what it stored, and while it holds the file's lock
/// writes wait for it only once, then queue without waiting until one gets through. Only a file SQLite finds corrupt or not a database is
/// damaged: it is moved aside (never deleted), a new store started and every row still readable
/// carried over. Any other failure leaves the file where it is and plays on from what can be read
/// of it, new values in memory. One thread only; the Log must outlive the store.
class KeyValueStore {
  struct Impl;
  struct Token {
    explicit Token() = default;
  };

 public:
  /// Opens or creates the store at filePath, making missing folders. Never null.
  static std::unique_ptr<KeyValueStore> open(const std::string& filePath, Log& log);
  /// A store without a file, for tools that play the game many times over (never persistent).
  static std::unique_ptr<KeyValueStore> inMemory(Log& log);
  /// `$XDG_DATA_HOME/pelloran`, else `$HOME/.local/share/pelloran` (else `pelloran`, relative).
  static std::string defaultDataDirectory();
  /// The store's file inside a data folder.
  static std::string defaultFilePath(const std::string& dataDir);

  /// Only open() can make one (it needs the private token).
  KeyValueStore(Token token, std::unique_ptr<Impl> impl);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// The integer at key; defaultValue when the key is missing or holds a text.
  int getInt(std::string_view key, int defaultValue = 0) const;
  /// Stores an integer at key, replacing whatever was there.
  void setInt(std::string_view key, int value);
  /// Raises the integer at key to value and returns what is kept: a higher integer stays. The
  /// comparison is with what the file holds when writing, inside the write's transaction, so a
  /// value another copy of the game stored meanwhile is never lowered.
  int raiseInt(std::string_view key, int value);
  /// raiseInt for many keys at once, written in one transaction: all of them or none.
  void raiseInts(const std::vector<std::pair<std::string, int>>& values);
  /// The text at key; defaultValue when the key is missing or holds an integer.
  std::string getString(std::string_view key, std::string_view defaultValue = "") const;
  /// Stores a text at key, replacing whatever was there.
  void setString(std::string_view key, std::string_view value);
  /// True when key holds a value of either kind.
  bool hasKey(std::string_view key) const;
  /// Removes key; nothing happens when it is missing.
  void deleteKey(std::string_view key);

  /// One stored value: an integer or a text.
  struct Entry {
    std::string key;
    bool isText = false;
    int integer = 0;
    std::string text;
    friend bool operator==(const Entry&, const Entry&) = default;
  };
  /// Every key and its value, in key order: a copy of the whole store (a sandbox, a test's dump).
  std::vector<Entry> entries() const;

  /// Tries again the writes still queued (without waiting, when a lock held them up) and reads
  /// again from the file what another copy of the game or an import changed since it was read;
  /// one cheap query when nothing is queued or changed. Between scenes, not every frame.
  void catchUp();

  /// False while some value is only in memory and would be lost at exit.
  bool persistent() const;

 private:
  std::unique_ptr<Impl> impl;
};

}  // namespace pelloran
