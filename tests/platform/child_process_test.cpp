// A child process is started from an argv array (no shell sees its arguments), read without
// waiting, and never outlives its owner.

#include "platform/child_process.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
#include <thread>

namespace pelloran {
namespace {

// Polls every 2 ms until the child reports that it has finished or 20 seconds have passed. It
// returns the same way in both cases and fails nothing itself, so the caller still has to check
// finished() or the exit code.
void waitFor(ChildProcess& child) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!child.finished() && std::chrono::steady_clock::now() < until) {
    child.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(ChildProcess, ArgumentsReachTheProgramAsTheyAre) {
  std::string error;
  // A shell would split the first argument at the semicolon, run `id` and expand the star. echo
  // joins its arguments with single spaces, so the exact output proves that three untouched
  // arguments arrived.
  std::unique_ptr<ChildProcess> child = ChildProcess::start("/bin/echo", {"a; rm -rf x", "$(id)", "*"}, error);
  ASSERT_NE(child, nullptr) << error;
  waitFor(*child);
  ASSERT_TRUE(child->finished());
  EXPECT_EQ(child->exitCode(), 0);
  EXPECT_EQ(child->output(), "a; rm -rf x $(id) *\n");
}

TEST(ChildProcess, PollingNeverWaitsAndTheOwnerEndsTheChild) {
  std::string error;
  std::unique_ptr<ChildProcess> child = ChildProcess::start("/bin/sleep", {"60"}, error);
  ASSERT_NE(child, nullptr) << error;
  const auto before = std::chrono::steady_clock::now();
  // The child sleeps for 60 seconds, so a single poll that waited for it would break the 5 second
  // limit below.
  for (int i = 0; i < 100; ++i) child->poll();
  EXPECT_FALSE(child->finished());
  // The owner goes while the child still sleeps. The clock is read after this, so a destructor
  // that let the sleep run out would fail too.
  child.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

TEST(ChildProcess, ABackgroundChildRunsOnIdleTimeOnly) {
  std::string error;
  // The policy is set once the child runs: read a moment later, by a child of the child.
  std::unique_ptr<ChildProcess> child =
      ChildProcess::start("/bin/sh", {"-c", "sleep 0.2; cat /proc/self/sched"}, error, true);
  ASSERT_NE(child, nullptr) << error;
  waitFor(*child);
  ASSERT_EQ(child->exitCode(), 0);
  const std::string& text = child->output();
  // The leading newline ties the match to the start of a line, so "policy" inside another name is
  // not taken. The number follows the colon, and stoi skips the blanks before it.
  const std::size_t line = text.find("\npolicy");
  ASSERT_NE(line, std::string::npos) << text;
  const std::size_t colon = text.find(':', line);
  EXPECT_EQ(std::stoi(text.substr(colon + 1)), SCHED_IDLE);
}

TEST(ChildProcess, AProgramThatIsNotThereIsAClearError) {
  std::string error;
  EXPECT_EQ(ChildProcess::start("/nonexistent/levelsolver", {}, error), nullptr);
  EXPECT_NE(error.find("/nonexistent/levelsolver"), std::string::npos) << error;
}

TEST(ChildProcess, AFailingProgramReportsItsStatus) {
  std::string error;
  // The program itself starts, so the pointer is set and the error is not used: failing to start
  // and exiting with a failure are told apart.
  std::unique_ptr<ChildProcess> child = ChildProcess::start("/bin/false", {}, error);
  ASSERT_NE(child, nullptr) << error;
  waitFor(*child);
  EXPECT_EQ(child->exitCode(), 1);
}

}  // namespace
}  // namespace pelloran
