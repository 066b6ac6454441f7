/*
 * Spawns a program with its standard output on a pipe, then gathers that output and the exit
 * status in steps that the owner drives through poll(). Both poll() and the destructor reap the
 * child with waitpid, and `ended` records that this has happened. Once reaped, the pid may belong
 * to another process, so neither of them touches it again.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace pelloran {

std::unique_ptr<ChildProcess> ChildProcess::start(const std::string& program, const std::vector<std::string>& arguments,
                                                  std::string& error, [[maybe_unused]] bool background) {
  int pipeFds[2] = {-1, -1};
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = std::string("no pipe: ") + std::strerror(errno);
    return nullptr;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawn returns its error number instead of setting errno, hence strerror(failed) below.
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (failed != 0) {
    close(pipeFds[0]);
    error = program + ": " + std::strerror(failed);
    return nullptr;
  }
  // readAvailable() loops until read has nothing more to give; on a blocking pipe that last read
  // would stall the caller while the child still runs.
  fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
  // Set from here: glibc's spawn attributes take no SCHED_IDLE. Should it fail, or elsewhere than
  // Linux, the child merely runs at the ordinary priority.
#if defined(__linux__) && defined(SCHED_IDLE)
  if (background) {
    const sched_param idle{};
    sched_setscheduler(pid, SCHED_IDLE, &idle);
  }
#endif
  return std::make_unique<ChildProcess>(Started{pid, pipeFds[0]});
}

ChildProcess::~ChildProcess() {
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (fd >= 0) close(fd);
}

void ChildProcess::readAvailable() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      // Output past the limit is still read, so a talkative child doesn't stall on a full pipe.
      // With 262000 bytes kept of 262144, room is 144 and a 4096-byte read adds only those 144.
      const std::size_t room = kMostOutput - std::min(kMostOutput, text.size());
      text.append(buffer, std::min(room, static_cast<std::size_t>(got)));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return;
  }
}

void ChildProcess::poll() {
  if (ended) return;
  readAvailable();
  int raw = 0;
  if (waitpid(pid, &raw, WNOHANG) != pid) return;
  // What it wrote just before ending is still in the pipe.
  readAvailable();
  ended = true;
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace pelloran
