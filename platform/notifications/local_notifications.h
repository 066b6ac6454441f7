#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/service_store.h"

namespace pelloran {

/// One scheduled notification and when it falls due (wall-clock seconds).
struct LocalNotification {
  std::string title;
  std::string body;
  std::string smallIcon;
  std::string largeIcon;
  std::string customData;
  std::int64_t dueTime = 0;
};

/// Puts a notification in front of the player (the desktop's notification service).
using NotificationShower = std::function<void(const LocalNotification&)>;

/// The local-notifications package. Scheduled notifications are kept in the store with their
/// due time, so they outlive the process: one that falls due while the game runs is shown
/// then; one that fell due while the game was closed is shown once at the next start.
class LocalNotifications {
 public:
  LocalNotifications(ServiceStore& store, WallClock clock, NotificationShower shower, ServiceLog log);

  /// Shows what fell due while the game was closed, then, when asked, cancels the rest.
  /// Later calls do nothing.
  void initialize(bool cancelPending);
  /// Keeps a notification to show after `delaySeconds`. One pending with the same title, body
  /// and custom data is replaced: the same notification never waits twice.
  void schedule(const std::string& title, const std::string& body, std::int64_t delaySeconds,
                const std::string& smallIcon, const std::string& largeIcon, const std::string& customData);
  /// Forgets every notification not yet shown.
  void cancelAll();
  /// Shows every notification whose time has come.
  void update();

  /// The notifications not yet shown, soonest first.
  std::vector<LocalNotification> pending() const;

 private:
  void save(const std::vector<LocalNotification>& list);
  void showDue();

  ServiceStore& store;
  WallClock clock;
  NotificationShower shower;
  ServiceLog log;
  std::int64_t nextDue = -1;
  bool started = false;
};

/// Shows a notification through libnotify; where no notification service answers (no session
/// bus, a headless machine) it writes one log line instead.
void showDesktopNotification(const LocalNotification& notification, const ServiceLog& log);

}  // namespace pelloran
