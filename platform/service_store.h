#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pelloran {

/// The saved values a platform package keeps between runs. The game hands each package the
/// store it saves its progress in; every package writes only under its own key prefix.
class ServiceStore {
 public:
  virtual ~ServiceStore() = default;
  virtual int getInt(std::string_view key, int defaultValue) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual std::string getString(std::string_view key) const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
};

/// Writes one diagnostic line to the game's debug log.
using ServiceLog = std::function<void(const std::string& line)>;

/// Seconds since the Unix epoch, as the wall clock says now (tests pass their own).
using WallClock = std::function<std::int64_t()>;

/// The system's wall clock.
std::int64_t systemWallClock();

}  // namespace pelloran
