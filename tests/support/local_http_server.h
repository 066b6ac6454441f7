#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace pelloran::testing {

/// A real HTTP server on 127.0.0.1 at a free port, serving every request the same way until it
/// is destroyed. For testing web requests against a socket, not a mock.
class LocalHttpServer {
 public:
  enum class Behaviour {
    /// 200 with `body`.
    Reply,
    /// 200 with a chunked body that never ends (until the client hangs up).
    EndlessChunks,
    /// Reads the request and sends nothing back.
    Silent,
    /// 404.
    NotFound,
    /// 302 to another address, with `body` as the redirect's own body.
    Redirect,
  };

  explicit LocalHttpServer(Behaviour behaviour, std::string body = {});
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  /// "http://127.0.0.1:<port>/config.json".
  std::string address() const;
  /// Requests read so far (each counted before its answer is sent).
  int requests() const { return served.load(); }

  /// An address on this machine where nothing listens (the connection is refused).
  static std::string refusingAddress();

 private:
  void serve();
  void answer(int client);

  Behaviour behaviour;
  std::string body;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<int> served{0};
  std::thread thread;
};

}  // namespace pelloran::testing
