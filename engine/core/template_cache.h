#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/json_reader.h"

namespace pelloran {

/// Parsed template files by path, shared by the scene loads of one or more engines: a tool that
/// builds the same level thousands of times parses its templates once. Only for content that
/// does not change while the cache lives.
class TemplateCache {
 public:
  /// The parsed template at `path`; nullptr when it was not kept.
  const Json* find(const std::string& path) const;
  void keep(const std::string& path, const Json& parsed);

 private:
  std::unordered_map<std::string, Json> parsed;
};

}  // namespace pelloran
