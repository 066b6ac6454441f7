/*
 * Answers HTTP requests on the loopback address from one background thread, one client at a time.
 * The constructor binds and listens before it starts serve(), so the address works as soon as the
 * object exists. serve() accepts a client, lets answer() reply according to the chosen behaviour,
 * and closes the connection. The atomic `stopping` flag ends the loops, and the destructor sets it
 * before it joins the thread.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace pelloran::testing {
namespace {

// Binds 127.0.0.1 at a port the system picks; returns the socket and sets `port`.
int bindLoopback(int& port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t length = sizeof addr;
  // Port 0 asks the system for a free port; getsockname then writes the chosen one into `addr`, in
  // network byte order.
  if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
    ::close(s);
    throw std::runtime_error("bind failed");
  }
  port = ntohs(addr.sin_port);
  return s;
}

// send may take only part of the text, so this loops until all is sent. MSG_NOSIGNAL turns a
// client that hung up into a failed call; without it SIGPIPE could end the whole test process.
// False means that the rest could not be sent.
bool sendAll(int client, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = ::send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads until the blank line that ends the request's head (or the client goes).
void readRequestHead(int client) {
  // The whole head is kept, not just the last piece, because the blank line may be split between
  // two recv calls.
  std::string head;
  char buffer[1024];
  while (head.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    head.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer(Behaviour behaviour, std::string body) : behaviour(behaviour), body(std::move(body)) {
  listener = bindLoopback(port);
  if (::listen(listener, 8) != 0) throw std::runtime_error("listen failed");
  // Started last, when the listener is ready. `thread` is also the last member declared, so the
  // flag, the counter and the body that serve() uses are already initialised.
  thread = std::thread([this] { serve(); });
}

// The order matters: the flag is set first so the loops can end, and the listener is closed only
// after the join, so serve() never polls a descriptor number that has been closed and perhaps
// reused.
LocalHttpServer::~LocalHttpServer() {
  stopping = true;
  ::shutdown(listener, SHUT_RDWR);
  thread.join();
  ::close(listener);
}

std::string LocalHttpServer::address() const { return "http://127.0.0.1:" + std::to_string(port) + "/config.json"; }

std::string LocalHttpServer::refusingAddress() {
  int port = 0;
  ::close(bindLoopback(port));  // bound, never listened on, closed: connections are refused
  return "http://127.0.0.1:" + std::to_string(port) + "/config.json";
}

void LocalHttpServer::serve() {
  while (!stopping) {
    pollfd waiting{listener, POLLIN, 0};
    // The wait is limited to 50 ms so that `stopping` is looked at again even when no client
    // comes.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int client = ::accept(listener, nullptr, nullptr);
    if (client < 0) continue;
    answer(client);
    ::close(client);
  }
}

void LocalHttpServer::answer(int client) {
  readRequestHead(client);
  // Counted before any answer goes out: a client that has its whole reply sees the count.
  ++served;
  switch (behaviour) {
    case Behaviour::Reply:
      sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
      return;
    case Behaviour::NotFound:
      sendAll(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      return;
    case Behaviour::Redirect:
      sendAll(client, "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/elsewhere.json\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
      return;
    case Behaviour::EndlessChunks: {
      if (!sendAll(client, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n")) return;
      // Chunk sizes are written in hexadecimal: "1000" announces 0x1000 = 4096 bytes, here spaces.
      // The zero-size chunk that would end the body is never sent.
      const std::string chunk = "1000\r\n" + std::string(0x1000, ' ') + "\r\n";
      while (!stopping && sendAll(client, chunk)) {
      }
      return;
    }
    case Behaviour::Silent:
      while (!stopping) {
        pollfd hangUp{client, POLLIN, 0};
        // Readable means either more bytes, which are read and dropped, or a hang-up, where recv
        // returns 0 and the wait ends. The 20 ms limit lets the loop notice `stopping`.
        if (::poll(&hangUp, 1, 20) > 0) {
          char byte = 0;
          if (::recv(client, &byte, 1, 0) <= 0) return;
        }
      }
      return;
  }
}

}  // namespace pelloran::testing
