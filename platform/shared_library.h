#pragma once

#include <memory>
#include <string>

namespace pelloran {

/// A shared library opened when first needed rather than by the loader at exec: the libraries
/// behind the web requests and desktop notifications pull in some forty more, which every start
/// would otherwise map and relocate before its first frame.
class SharedLibrary {
 public:
  /// Opens `soname` (e.g. "libcurl.so.4"); the result is not open() when the library is missing.
  explicit SharedLibrary(const std::string& soname);

  bool open() const { return handle != nullptr; }
  /// Why the library or the last symbol could not be had; empty otherwise.
  const std::string& error() const { return failure; }

  /// The function `name` of the library or of a library it depends on, as a pointer of type
  /// `Function`; null when the library lacks it (then error() says so).
  template <class Function>
  Function* function(const char* name) {
    return reinterpret_cast<Function*>(address(name));
  }

 private:
  struct Closer {
    void operator()(void* library) const;
  };

  void* address(const char* name);

  std::unique_ptr<void, Closer> handle;
  std::string failure;
};

}  // namespace pelloran
