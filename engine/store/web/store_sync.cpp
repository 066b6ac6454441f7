#include "engine/store/store_sync.h"

#include <emscripten.h>

namespace pelloran {

// The store's folder is the page's IndexedDB-backed file system (mounted by the page before the
// game starts): a commit reaches the browser's storage only once that is synced. One sync runs
// at a time; a commit during one syncs again after it, so the last write is always kept.
void storeFileWritten() {
  MAIN_THREAD_ASYNC_EM_ASM({
    const sync = () => {
      Module.storeSync = "running";
      FS.syncfs(false, (error) => {
        if (error) console.log("store: the browser's storage refused the saved progress: " + error);
        const again = Module.storeSync === "again";
        Module.storeSync = "idle";
        if (again) sync();
        else if (Module.onStoreSynced) Module.onStoreSynced();
      });
    };
    if (Module.storeSync === "running" || Module.storeSync === "again") Module.storeSync = "again";
    else sync();
  });
}

}  // namespace pelloran
