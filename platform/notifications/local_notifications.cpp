#include "platform/notifications/local_notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

namespace pelloran {

namespace {

constexpr const char* kPendingKey = "notifications.pending";
/// A notification asked for further ahead than a year is kept a year ahead.
constexpr std::int64_t kLongestDelay = 366 * 24 * 3600;

nlohmann::json toJson(const LocalNotification& n) {
  return {{"title", n.title},         {"body", n.body},         {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon}, {"customData", n.customData}, {"due", n.dueTime}};
}

std::string text(const nlohmann::json& entry, const char* key) {
  const auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

LocalNotifications::LocalNotifications(ServiceStore& savedStore, WallClock wallClock, NotificationShower show,
                                       ServiceLog logLine)
    : store(savedStore), clock(std::move(wallClock)), shower(std::move(show)), log(std::move(logLine)) {}

std::vector<LocalNotification> LocalNotifications::pending() const {
  std::vector<LocalNotification> list;
  const std::string saved = store.getString(kPendingKey);
  if (saved.empty()) return list;
  const nlohmann::json document = nlohmann::json::parse(saved, nullptr, false);
  if (document.is_discarded() || !document.is_array()) {
    if (log) log("ERROR: notifications: the saved list is unreadable and was dropped");
    return list;
  }
  for (const nlohmann::json& entry : document) {
    const auto due = entry.is_object() ? entry.find("due") : entry.end();
    if (!entry.is_object() || due == entry.end() || !due->is_number_integer()) continue;
    list.push_back({text(entry, "title"), text(entry, "body"), text(entry, "smallIcon"), text(entry, "largeIcon"),
                    text(entry, "customData"), due->get<std::int64_t>()});
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const LocalNotification& a, const LocalNotification& b) { return a.dueTime < b.dueTime; });
  return list;
}

void LocalNotifications::save(const std::vector<LocalNotification>& list) {
  nlohmann::json document = nlohmann::json::array();
  for (const LocalNotification& n : list) document.push_back(toJson(n));
  store.setString(kPendingKey, document.dump());
  nextDue = -1;
  for (const LocalNotification& n : list) nextDue = nextDue < 0 ? n.dueTime : std::min(nextDue, n.dueTime);
}

void LocalNotifications::initialize(bool cancelPending) {
  // Every later scene's controller initialises again; cancelling then would drop what the
  // first one scheduled.
  if (started) return;
  started = true;
  showDue();
  if (cancelPending) cancelAll();
}

void LocalNotifications::schedule(const std::string& title, const std::string& body, std::int64_t delaySeconds,
                                  const std::string& smallIcon, const std::string& largeIcon,
                                  const std::string& customData) {
  std::vector<LocalNotification> list = pending();
  // Every controller that starts with a scene schedules the start-up reminder: the same
  // reminder asked for again moves to its new time instead of reaching the player twice.
  std::erase_if(list, [&](const LocalNotification& n) {
    return n.title == title && n.body == body && n.customData == customData;
  });
  const std::int64_t delay = std::clamp<std::int64_t>(delaySeconds, 0, kLongestDelay);
  list.push_back({title, body, smallIcon, largeIcon, customData, clock() + delay});
  save(list);
}

void LocalNotifications::cancelAll() { save({}); }

void LocalNotifications::update() {
  // The store is read only when something may be due, not every frame.
  if (nextDue < 0 || clock() < nextDue) return;
  showDue();
}

void LocalNotifications::showDue() {
  const std::int64_t now = clock();
  std::vector<LocalNotification> due;
  std::vector<LocalNotification> later;
  for (LocalNotification& n : pending()) (n.dueTime <= now ? due : later).push_back(std::move(n));
  // Saved before showing, so a notification is never shown twice even if showing one fails.
  save(later);
  for (const LocalNotification& n : due)
    if (shower) shower(n);
}

}  // namespace pelloran
