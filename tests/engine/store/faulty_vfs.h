#pragma once

#include <sqlite3.h>

namespace pelloran::testing {

/// Stands in for SQLite's default file system while it lives, failing on demand the way a full
/// or failing disk does: writes and syncs answer "disk full", and growing the write-ahead log's
/// shared-memory index answers an I/O error. One at a time; not thread-safe.
class FaultyVfs {
 public:
  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  /// While true, every write, sync and shared-memory map fails.
  void setFailing(bool failing);

 private:
  sqlite3_vfs vfs{};
};

}  // namespace pelloran::testing
