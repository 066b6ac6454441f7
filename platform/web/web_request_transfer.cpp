// The request's transfer through the browser's fetch, on the request's own thread: there a
// synchronous fetch is allowed and holds the same time-out.
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

#include "platform/web_request.h"

namespace pelloran {
namespace {

struct FetchClose {
  void operator()(emscripten_fetch_t* fetch) const { emscripten_fetch_close(fetch); }
};

}  // namespace

void WebRequest::run(const WebRequestDef& def) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = static_cast<unsigned long>(def.timeoutMilliseconds);
  const std::unique_ptr<emscripten_fetch_t, FetchClose> fetch(emscripten_fetch(&attr, def.address.c_str()));
  if (!fetch) {
    result.error = "the web request could not be set up";
    return;
  }
  // The browser takes the whole reply before a synchronous fetch returns; what is larger than
  // the cap is still refused, unread.
  if (fetch->numBytes > def.maxReplyBytes) {
    result.error = "the reply is larger than " + std::to_string(def.maxReplyBytes) + " bytes";
  } else if (fetch->status == 0) {
    result.error = "the request failed or took longer than " + std::to_string(def.timeoutMilliseconds) + " ms";
  } else if (fetch->status < 200 || fetch->status > 299) {
    result.error = "the server answered with status " + std::to_string(fetch->status);
  } else {
    result.ok = true;
    result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
}

}  // namespace pelloran
