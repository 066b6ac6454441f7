// The request's transfer through libcurl, on the request's own thread.
#include <memory>

#include <curl/curl.h>

#include "platform/shared_library.h"
#include "platform/web_request.h"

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

// libcurl's entry points, from the library opened on the first request: the game starts
// without mapping it and the TLS and network libraries it brings.
struct Curl {
  SharedLibrary library{"libcurl.so.4"};
  decltype(&curl_global_init) globalInit = library.function<decltype(curl_global_init)>("curl_global_init");
  decltype(&curl_easy_init) easyInit = library.function<decltype(curl_easy_init)>("curl_easy_init");
  decltype(&curl_easy_cleanup) easyCleanup = library.function<decltype(curl_easy_cleanup)>("curl_easy_cleanup");
  decltype(&curl_easy_setopt) setOption = library.function<decltype(curl_easy_setopt)>("curl_easy_setopt");
  decltype(&curl_easy_perform) perform = library.function<decltype(curl_easy_perform)>("curl_easy_perform");
  decltype(&curl_easy_strerror) errorText = library.function<decltype(curl_easy_strerror)>("curl_easy_strerror");
  decltype(&curl_easy_getinfo) getInfo = library.function<decltype(curl_easy_getinfo)>("curl_easy_getinfo");

  bool complete() const { return globalInit && easyInit && easyCleanup && setOption && perform && errorText && getInfo; }
};

// Opened and initialised once for the whole run (curl_global_init is not to be repeated);
// null when libcurl is missing or incomplete.
const Curl* curlOnce() {
  static const std::unique_ptr<const Curl> curl = [] {
    auto opened = std::make_unique<Curl>();
    if (!opened->complete()) return std::unique_ptr<const Curl>{};
    opened->globalInit(CURL_GLOBAL_DEFAULT);
    return std::unique_ptr<const Curl>(std::move(opened));
  }();
  return curl.get();
}

}  // namespace

void WebRequest::run(const WebRequestDef& def) {
  const Curl* api = curlOnce();
  if (!api) {
    result.error = "web requests need libcurl (libcurl.so.4), which could not be loaded";
    return;
  }
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(api->easyInit(), api->easyCleanup);
  if (!curl) {
    result.error = "the web request could not be set up";
    return;
  }
  Transfer transfer;
  transfer.maxBytes = def.maxReplyBytes;
  transfer.cancelled = &cancelled;
  char detail[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  api->setOption(c, CURLOPT_URL, def.address.c_str());
  api->setOption(c, CURLOPT_PROTOCOLS_STR, "http,https");
  api->setOption(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api->setOption(c, CURLOPT_NOSIGNAL, 1L);
  api->setOption(c, CURLOPT_TIMEOUT_MS, def.timeoutMilliseconds);
  api->setOption(c, CURLOPT_CONNECTTIMEOUT_MS, def.timeoutMilliseconds);
  api->setOption(c, CURLOPT_FAILONERROR, 1L);
  api->setOption(c, CURLOPT_ERRORBUFFER, detail);
  api->setOption(c, CURLOPT_WRITEFUNCTION, &receive);
  api->setOption(c, CURLOPT_WRITEDATA, &transfer);
  api->setOption(c, CURLOPT_NOPROGRESS, 0L);
  api->setOption(c, CURLOPT_XFERINFOFUNCTION, &progress);
  api->setOption(c, CURLOPT_XFERINFODATA, &transfer);
  const CURLcode code = api->perform(c);
  long status = 0;
  if (code == CURLE_OK) api->getInfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (transfer.tooLarge) {
    result.error = "the reply is larger than " + std::to_string(def.maxReplyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    result.error = detail[0] ? std::string(detail) : std::string(api->errorText(code));
  } else if (status < 200 || status > 299) {
    // Redirects are not followed, and a redirect's or any other non-success body is no answer.
    result.error = "the server answered with status " + std::to_string(status);
  } else {
    result.ok = true;
    result.body = std::move(transfer.body);
  }
}

}  // namespace pelloran
