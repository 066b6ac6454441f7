/*
 * Puts a layer between SQLite and its default VFS that can be told to fail. The constructor
 * registers a changed copy of that VFS as the new default, so later opens that name no VFS go
 * through xOpen here, which pairs each file with a real one and gives SQLite kMethods. Those
 * methods forward to the real file, but writes, syncs and shared-memory maps first look at the
 * flag setFailing() sets. Databases opened through it must be closed before the object dies.
 */
#include "tests/engine/store/faulty_vfs.h"

namespace pelloran::testing {
namespace {

// The one live FaultyVfs's state: SQLite's callbacks carry no user pointer of ours per file.
struct Faults {
  sqlite3_vfs* real = nullptr;
  bool failing = false;
};
Faults faults;

// Our file: the real one lives right behind it.
struct File {
  sqlite3_file base;
  // Points just past this struct, which lies inside SQLite's buffer only because szOsFile asks for
  // room for both.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* file(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
const sqlite3_io_methods& realMethods(sqlite3_file* f) { return *file(f)->real()->pMethods; }

int xClose(sqlite3_file* f) { return realMethods(f).xClose(file(f)->real()); }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return realMethods(f).xRead(file(f)->real(), b, n, o); }
// Reads, truncates and locks have no such check, so they still reach the real file while writes
// are refused.
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  return faults.failing ? SQLITE_FULL : realMethods(f).xWrite(file(f)->real(), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return realMethods(f).xTruncate(file(f)->real(), size); }
int xSync(sqlite3_file* f, int flags) {
  return faults.failing ? SQLITE_IOERR_FSYNC : realMethods(f).xSync(file(f)->real(), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return realMethods(f).xFileSize(file(f)->real(), size); }
int xLock(sqlite3_file* f, int level) { return realMethods(f).xLock(file(f)->real(), level); }
int xUnlock(sqlite3_file* f, int level) { return realMethods(f).xUnlock(file(f)->real(), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return realMethods(f).xCheckReservedLock(file(f)->real(), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return realMethods(f).xFileControl(file(f)->real(), op, arg); }
int xSectorSize(sqlite3_file* f) { return realMethods(f).xSectorSize(file(f)->real()); }
int xDeviceCharacteristics(sqlite3_file* f) { return realMethods(f).xDeviceCharacteristics(file(f)->real()); }
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return faults.failing ? SQLITE_IOERR_SHMSIZE : realMethods(f).xShmMap(file(f)->real(), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return realMethods(f).xShmLock(file(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { realMethods(f).xShmBarrier(file(f)->real()); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return realMethods(f).xShmUnmap(file(f)->real(), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return realMethods(f).xFetch(file(f)->real(), o, n, out); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return realMethods(f).xUnfetch(file(f)->real(), o, p); }

// The leading 3 tells SQLite that the shared-memory methods and the fetch pair are there to be
// called.
const sqlite3_io_methods kMethods = {3,           xClose,      xRead,     xWrite,       xTruncate,    xSync,
                                     xFileSize,   xLock,       xUnlock,   xCheckReservedLock, xFileControl,
                                     xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier,
                                     xShmUnmap,   xFetch,      xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* ours = file(f);
  // Both pointers start as null, so the check after the real open cannot mistake a leftover value
  // for methods that open has set.
  ours->base.pMethods = nullptr;
  ours->real()->pMethods = nullptr;
  const int rc = faults.real->xOpen(faults.real, name, ours->real(), flags, outFlags);
  // SQLite closes a file through the methods it was given, also after a failed open that set them.
  if (ours->real()->pMethods) ours->base.pMethods = &kMethods;
  return rc;
}

}  // namespace

FaultyVfs::FaultyVfs() {
  // Must come before the registration below, or the search would find this object and xOpen would
  // end up calling itself.
  faults.real = sqlite3_vfs_find(nullptr);
  vfs = *faults.real;
  vfs.zName = "pelloran-faulty";
  // SQLite allocates this many bytes per file: an 8-byte File before a real file of 120 bytes
  // makes 128.
  vfs.szOsFile = static_cast<int>(sizeof(File)) + faults.real->szOsFile;
  vfs.xOpen = xOpen;
  vfs.pNext = nullptr;
  sqlite3_vfs_register(&vfs, 1);
}

FaultyVfs::~FaultyVfs() {
  sqlite3_vfs_unregister(&vfs);
  // Clears the failing flag too, so the next FaultyVfs starts healthy.
  faults = Faults{};
}

void FaultyVfs::setFailing(bool failing) { faults.failing = failing; }

}  // namespace pelloran::testing
