#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace pelloran {

/// What a web request asks for: the address (http or https only), how long it may take and how
/// large a reply it accepts.
struct WebRequestDef {
  std::string address;
  long timeoutMilliseconds = 5000;
  std::size_t maxReplyBytes = 64 * 1024;
};

/// The outcome of a finished request: the reply's text, or an error text.
struct WebReply {
  bool ok = false;
  std::string body;
  std::string error;
};

/// One HTTP(S) GET run on a thread of its own, so the caller's frames never wait for the
/// network. Poll done(); read reply() once it is. An empty or non-web address is done at once,
/// with its error. Destroying a request that is still running
/// cancels it and waits for its thread to stop (about a second at most).
class WebRequest {
 public:
  explicit WebRequest(WebRequestDef def);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool done() const { return finished.load(std::memory_order_acquire); }
  /// Only once done().
  const WebReply& reply() const { return result; }

 private:
  void run(const WebRequestDef& def);

  WebReply result;
  std::atomic<bool> finished{false};
  std::atomic<bool> cancelled{false};
  std::thread worker;
};

}  // namespace pelloran
