// A child process is started from an argv array (no shell sees its arguments), read without
// waiting, and never outlives its owner.

#include "platform/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace pelloran {
namespace {

void waitFor(ChildProcess& child) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!child.finished() && std::chrono::steady_clock::now() < until) {
    child.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(ChildProcess, ArgumentsReachTheProgramAsTheyAre) {
  std::string error;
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
  for (int i = 0; i < 100; ++i) child->poll();
  EXPECT_FALSE(child->finished());
  child.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

TEST(ChildProcess, AProgramThatIsNotThereIsAClearError) {
  std::string error;
  EXPECT_EQ(ChildProcess::start("/nonexistent/levelsolver", {}, error), nullptr);
  EXPECT_NE(error.find("/nonexistent/levelsolver"), std::string::npos) << error;
}

TEST(ChildProcess, AFailingProgramReportsItsStatus) {
  std::string error;
  std::unique_ptr<ChildProcess> child = ChildProcess::start("/bin/false", {}, error);
  ASSERT_NE(child, nullptr) << error;
  waitFor(*child);
  EXPECT_EQ(child->exitCode(), 1);
}

}  // namespace
}  // namespace pelloran
