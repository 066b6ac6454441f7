#include "platform/web_request.h"

#include "platform/link_opener.h"

namespace pelloran {
namespace {

// An address that is refused fails at once, without a thread, so that a run without a
// configuration address is the same run every time.
std::string refusal(const std::string& address) {
  if (address.empty()) return "no configuration address is set";
  if (!isWebAddress(address)) return "only http and https addresses are requested";
  return {};
}

}  // namespace

WebRequest::WebRequest(WebRequestDef def) {
  result.error = refusal(def.address);
  if (!result.error.empty()) {
    finished.store(true, std::memory_order_release);
    return;
  }
  worker = std::thread([this, def = std::move(def)] {
    run(def);
    finished.store(true, std::memory_order_release);
  });
}

WebRequest::~WebRequest() {
  cancelled.store(true, std::memory_order_relaxed);
  if (worker.joinable()) worker.join();
}

}  // namespace pelloran
