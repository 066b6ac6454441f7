/*
 * Looks parsed templates up by their exact path string; keeping a path again replaces its earlier
 * entry.
 */
#include "engine/core/template_cache.h"

namespace pelloran {

const Json* TemplateCache::find(const std::string& path) const {
  const auto it = parsed.find(path);
  return it == parsed.end() ? nullptr : &it->second;
}

void TemplateCache::keep(const std::string& path, const Json& json) { parsed.insert_or_assign(path, json); }

}  // namespace pelloran
