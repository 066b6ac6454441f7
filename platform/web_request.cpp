#include "platform/web_request.h"

#include <mutex>

#include <curl/curl.h>

#include "platform/link_opener.h"

namespace pelloran {
namespace {

struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled = nullptr;
};

// libcurl does not hold a chunked reply to CURLOPT_MAXFILESIZE, so the cap is kept here.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (bytes > transfer.maxBytes - transfer.body.size()) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.body.append(data, bytes);
  return bytes;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancelled->load(std::memory_order_relaxed) ? 1 : 0;
}

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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

void WebRequest::run(const WebRequestDef& def) {
  initialiseCurlOnce();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    result.error = "the web request could not be set up";
    return;
  }
  Transfer transfer;
  transfer.maxBytes = def.maxReplyBytes;
  transfer.cancelled = &cancelled;
  char detail[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, def.address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, def.timeoutMilliseconds);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, def.timeoutMilliseconds);
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &receive);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  const CURLcode code = curl_easy_perform(c);
  if (transfer.tooLarge) {
    result.error = "the reply is larger than " + std::to_string(def.maxReplyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    result.error = detail[0] ? std::string(detail) : std::string(curl_easy_strerror(code));
  } else {
    result.ok = true;
    result.body = std::move(transfer.body);
  }
}

}  // namespace pelloran
