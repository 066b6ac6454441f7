#pragma once

namespace pelloran {

/// Tells the system that the store's file took a committed write. A desktop's file system keeps
/// it already (a no-op); a browser copies its files into lasting storage.
void storeFileWritten();

}  // namespace pelloran
