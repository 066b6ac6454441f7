/*
 * Saves a variable's old value, changes it, and restores it on destruction, so nested scopes
 * unwind in reverse order.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace pelloran::testing {

// Sets or clears environment variables for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : variable(name) {
    // Copied at once, because changing the environment may invalidate getenv's pointer.
    if (const char* old = std::getenv(name)) saved = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (saved)
      setenv(variable, saved->c_str(), 1);
    else
      unsetenv(variable);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept: the name must outlive this object, as a literal does.
  const char* variable = nullptr;
  std::optional<std::string> saved;
};

}  // namespace pelloran::testing
