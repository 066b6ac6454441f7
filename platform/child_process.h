#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pelloran {

/// A program run beside the game as a process of its own, started without a shell from an argv
/// array, whose standard output is read without ever blocking the caller. Killed and reaped when
/// destroyed, so a child never outlives its owner.
class ChildProcess {
 public:
  /// The most output kept; a child that writes more has the rest dropped.
  static constexpr std::size_t kMostOutput = 256 * 1024;

  /// Starts `program` (a path, not looked up) with `arguments` after its name, standard input and
  /// error on /dev/null; nullptr and `error` when it cannot be started. A `background` child runs
  /// only on time no other program wants (SCHED_IDLE), so it never slows its owner's frames.
  static std::unique_ptr<ChildProcess> start(const std::string& program, const std::vector<std::string>& arguments,
                                             std::string& error, bool background = false);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Takes what the child has written so far and whether it has ended; never waits.
  void poll();
  bool finished() const { return ended; }
  /// The exit status once finished; -1 when it was killed by a signal.
  int exitCode() const { return status; }
  const std::string& output() const { return text; }

 private:
  struct Started {
    int pid;
    int fd;
  };

 public:
  /// Made by start() only.
  explicit ChildProcess(Started started) : pid(started.pid), fd(started.fd) {}

 private:
  void readAvailable();

  int pid = -1;
  int fd = -1;
  bool ended = false;
  int status = -1;
  std::string text;
};

}  // namespace pelloran
