#include <emscripten.h>

#include "platform/notifications/local_notifications.h"

namespace pelloran {

// The browser's own notifications, once the player allowed them; the first one asks. Until then,
// and where the page may not ask, the log line stands in, as on a desktop without a service.
void showDesktopNotification(const LocalNotification& notification, const ServiceLog& log) {
  const int shown = MAIN_THREAD_EM_ASM_INT(
      {
        if (typeof Notification === "undefined") return 0;
        if (Notification.permission === "granted") {
          new Notification(UTF8ToString($0), {body : UTF8ToString($1)});
          return 1;
        }
        if (Notification.permission === "default") Notification.requestPermission();
        return 0;
      },
      notification.title.c_str(), notification.body.c_str());
  if (!shown && log) log("Notification: " + notification.title + ": " + notification.body + " (not allowed by the browser)");
}

}  // namespace pelloran
