/*
 * Wraps the dlopen family, closing the library with its owner and keeping the latest failure text.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace pelloran {

namespace {

std::string lastLoaderError() {
  const char* text = dlerror();
  return text ? std::string(text) : std::string("unknown error");
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& soname) : handle(dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (!handle) failure = lastLoaderError();
}

void SharedLibrary::Closer::operator()(void* library) const { dlclose(library); }

void* SharedLibrary::address(const char* name) {
  if (!handle) return nullptr;
  // Clears any older error, so the text read after a failed dlsym belongs to this lookup.
  dlerror();
  void* found = dlsym(handle.get(), name);
  if (!found) failure = lastLoaderError();
  return found;
}

}  // namespace pelloran
