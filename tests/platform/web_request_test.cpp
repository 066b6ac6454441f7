/*
 * Runs WebRequest against a real server on this machine and checks the reply, the error text and
 * the time taken. Tests that need a server create one with a fixed behaviour and pass its address
 * to fetch(), which blocks until the request is done. The cancelling test builds its request
 * directly, because it has to destroy it before it is done.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/web_request.h"
#include "tests/support/local_http_server.h"

namespace pelloran {
namespace {

using Server = testing::LocalHttpServer;

// Has no deadline of its own: it relies on the request becoming done after a failure or its
// timeout, so a request that never did would hang the test.
WebReply fetch(const std::string& address, long timeoutMilliseconds = 3000, std::size_t maxBytes = 64 * 1024) {
  WebRequest request({address, timeoutMilliseconds, maxBytes});
  while (!request.done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return request.reply();
}

TEST(WebRequest, ReadsTheReplyOfALocalServer) {
  Server server(Server::Behaviour::Reply, R"({"adGap1": 40})");
  const WebReply reply = fetch(server.address());
  EXPECT_TRUE(reply.ok) << reply.error;
  EXPECT_EQ(reply.body, R"({"adGap1": 40})");
  EXPECT_EQ(server.requests(), 1);
}

TEST(WebRequest, FailuresComeBackAsErrorTexts) {
  struct Case {
    const char* what;
    Server::Behaviour behaviour;
    long timeoutMilliseconds;
    std::size_t maxBytes;
    // Only a part of the message is compared. "imed out" and "onnect" leave out the first letter,
    // so they match with or without a capital.
    const char* errorPart;
  };
  // The endless server sends chunks of 4096 bytes. The first cap, 100 * 1024 = 102400, is 25 of
  // them; the second is exactly one, so the next chunk goes over it.
  const Case cases[] = {
      {"an endless chunked reply is cut at the cap", Server::Behaviour::EndlessChunks, 3000, 100 * 1024, "larger than 102400 bytes"},
      {"a cap of one chunk stops at the second", Server::Behaviour::EndlessChunks, 3000, 4096, "larger than"},
      {"a silent server times out", Server::Behaviour::Silent, 300, 64 * 1024, "imed out"},
      {"an HTTP error status is an error", Server::Behaviour::NotFound, 3000, 64 * 1024, "404"},
      {"a redirect's body is no configuration", Server::Behaviour::Redirect, 3000, 64 * 1024, "status 302"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Server server(c.behaviour, R"({"adGap1": 1})");
    const auto started = std::chrono::steady_clock::now();
    const WebReply reply = fetch(server.address(), c.timeoutMilliseconds, c.maxBytes);
    EXPECT_FALSE(reply.ok);
    // The redirect carries a JSON body and the endless reply has delivered data before it is cut;
    // neither may reach the caller.
    EXPECT_TRUE(reply.body.empty());
    EXPECT_NE(reply.error.find(c.errorPart), std::string::npos) << reply.error;
    // Four of the cases have a timeout of 3 seconds, so finishing sooner shows that the reply
    // itself ended them, not the timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  }
}

TEST(WebRequest, RefusesWhatItMustNotRequest) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "no configuration address"},
      {"file:///etc/passwd", "only http and https"},
      {"ftp://127.0.0.1/x", "only http and https"},
      {Server::refusingAddress(), "onnect"},
  };
  for (const auto& [address, errorPart] : cases) {
    const WebReply reply = fetch(address);
    EXPECT_FALSE(reply.ok) << address;
    EXPECT_NE(reply.error.find(errorPart), std::string::npos) << address << ": " << reply.error;
  }
}

TEST(WebRequest, LeavingARequestUnfinishedCancelsItPromptly) {
  Server server(Server::Behaviour::Silent);
  const auto started = std::chrono::steady_clock::now();
  {
    // The timeout of 20 seconds is far above the 5 second limit, so passing means that the
    // destructor cancelled the request. The server is destroyed after the clock is read, so its
    // own shutdown is not counted.
    WebRequest request({server.address(), 20000, 64 * 1024});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(request.done());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace
}  // namespace pelloran
