#include <libnotify/notify.h>

#include <cstdlib>
#include <memory>

#include "platform/notifications/local_notifications.h"
#include "platform/shared_library.h"

namespace pelloran {

namespace {

// libnotify's entry points, from the library opened with the first notification: a start
// would otherwise map it and the image and D-Bus libraries it brings before the first frame.
// GLib's functions come through libnotify, which depends on it.
struct Notify {
  SharedLibrary library{"libnotify.so.4"};
  decltype(&notify_is_initted) isInitted = library.function<decltype(notify_is_initted)>("notify_is_initted");
  decltype(&notify_init) init = library.function<decltype(notify_init)>("notify_init");
  decltype(&notify_notification_new) newNotification =
      library.function<decltype(notify_notification_new)>("notify_notification_new");
  decltype(&notify_notification_show) show = library.function<decltype(notify_notification_show)>("notify_notification_show");
  decltype(&g_error_free) freeError = library.function<decltype(g_error_free)>("g_error_free");
  decltype(&g_object_unref) unref = library.function<decltype(g_object_unref)>("g_object_unref");

  bool complete() const { return isInitted && init && newNotification && show && freeError && unref; }
};

// Opened once for the run; null when libnotify is missing or incomplete.
const Notify* notifyOnce() {
  static const std::unique_ptr<const Notify> notify = [] {
    auto opened = std::make_unique<Notify>();
    return opened->complete() ? std::unique_ptr<const Notify>(std::move(opened)) : std::unique_ptr<const Notify>{};
  }();
  return notify.get();
}

}  // namespace

void showDesktopNotification(const LocalNotification& notification, const ServiceLog& log) {
  const auto logLine = [&log](const std::string& line) {
    if (log) log(line);
  };
  // Without a session bus libnotify would try to start one; a machine without a desktop gets
  // the log line at once instead, as does one without libnotify.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const Notify* api = bus && *bus ? notifyOnce() : nullptr;
  if (!api || (!api->isInitted() && !api->init("Pelloran"))) {
    logLine("Notification: " + notification.title + ": " + notification.body);
    return;
  }
  NotifyNotification* shown =
      api->newNotification(notification.title.c_str(), notification.body.c_str(), notification.largeIcon.c_str());
  GError* error = nullptr;
  if (!api->show(shown, &error)) {
    logLine("Notification: " + notification.title + ": " + notification.body + " (no notification service: " +
            (error ? error->message : "no answer") + ")");
    if (error) api->freeError(error);
  }
  api->unref(shown);
}

}  // namespace pelloran
