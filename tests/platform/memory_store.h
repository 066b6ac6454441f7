#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/service_store.h"

namespace pelloran::testing {

/// A store that keeps its values in memory; a copy of it is the same store after a restart.
class MemoryStore : public ServiceStore {
 public:
  int getInt(std::string_view key, int defaultValue) const override {
    const auto it = values.find(std::string(key));
    return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : defaultValue;
  }
  void setInt(std::string_view key, int value) override { values[std::string(key)] = value; }
  std::string getString(std::string_view key) const override {
    const auto it = values.find(std::string(key));
    return it != values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                 : std::string();
  }
  void setString(std::string_view key, std::string_view value) override { values[std::string(key)] = std::string(value); }

  std::map<std::string, std::variant<int, std::string>> values;
};

}  // namespace pelloran::testing
