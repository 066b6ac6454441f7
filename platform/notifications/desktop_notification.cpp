#include <libnotify/notify.h>

#include <cstdlib>

#include "platform/notifications/local_notifications.h"

namespace pelloran {

void showDesktopNotification(const LocalNotification& notification, const ServiceLog& log) {
  const auto logLine = [&log](const std::string& line) {
    if (log) log(line);
  };
  // Without a session bus libnotify would try to start one; a machine without a desktop gets
  // the log line at once instead.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus || (!notify_is_initted() && !notify_init("Pelloran"))) {
    logLine("Notification: " + notification.title + ": " + notification.body);
    return;
  }
  NotifyNotification* shown = notify_notification_new(notification.title.c_str(), notification.body.c_str(),
                                                      notification.largeIcon.c_str());
  GError* error = nullptr;
  if (!notify_notification_show(shown, &error)) {
    logLine("Notification: " + notification.title + ": " + notification.body + " (no notification service: " +
            (error ? error->message : "no answer") + ")");
    if (error) g_error_free(error);
  }
  g_object_unref(G_OBJECT(shown));
}

}  // namespace pelloran
