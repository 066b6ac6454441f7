#include "engine/store/store_sync.h"

namespace pelloran {

// SQLite's full sync on each commit already put the write on the disk.
void storeFileWritten() {}

}  // namespace pelloran
