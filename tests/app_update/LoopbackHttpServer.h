/*
 * Runs a small HTTP server on its own thread so that tests fetch over a real socket. Serve takes
 * one connection at a time, reads the request head, logs its target and answers with the settings
 * in force at that moment. Tests change those settings and read the log from their own thread
 * under the mutex, while the waiting loops poll two atomic flags.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ob::test {

// A one-reply-at-a-time HTTP server on 127.0.0.1 for the check tests: answers every GET with the
// status and body set last, after an optional delay, and records the request targets. A reply can
// also stop after its first bytes until the test lets the rest go.
class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // The port was bound as 0, so the system picked a free one, and it has to be read back for
    // base().
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(listen_, 8);
    // Started last, when the socket already listens and the members that Serve reads are
    // initialised.
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    // Must come before the join: Serve checks the flag at least every 20 ms while it waits for a
    // connection, and also inside the delay and hold loops.
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Reply(int status, std::string body, int delayMs = 0) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
    delayMs_ = delayMs;
  }
  // The next replies send their head and the first `bytes` of the body, then wait for Release().
  void HoldAfter(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    // A body no longer than this goes out whole, without waiting.
    holdAfter_ = bytes;
    released_ = false;
  }
  void Release() { released_ = true; }
  std::vector<std::string> targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::string request;
      char buf[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
      }
      int status, delayMs;
      std::size_t holdAfter;
      std::string body;
      {
        std::lock_guard lock(mutex_);
        const auto sp = request.find(' ');
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from
        // position 4: "/a".
        targets_.push_back(request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1));
        status = status_;
        body = body_;
        delayMs = delayMs_;
        holdAfter = holdAfter_;
      }
      for (int waited = 0; waited < delayMs && !stop_; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // The length is that of the full body even when part is held back, so the client knows the
      // total from the start.
      const std::string head = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
      std::string first = head + body, rest;
      if (holdAfter < body.size()) {
        first = head + body.substr(0, holdAfter);
        rest = body.substr(holdAfter);
      }
      ::send(fd, first.data(), first.size(), MSG_NOSIGNAL);
      if (!rest.empty()) {
        while (!released_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
      }
      ::close(fd);
    }
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  int status_ = 200, delayMs_ = 0;
  std::size_t holdAfter_ = std::string::npos;
  std::atomic<bool> released_{true};
  std::string body_;
  std::vector<std::string> targets_;
};

}  // namespace ob::test
