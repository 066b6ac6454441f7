/*
 * Feeds argument lists to parseCommandLine and checks the outcome it reports: Run with a filled
 * config, Error with a message, or Help. Values are accepted both as the next argument and after
 * an equals sign, and malformed input must be refused rather than replaced by a default.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/command_line.h"

namespace pelloran {
namespace {

// Puts a program name in front, as in a real argv, so tests list only the options. The vector is a
// copy and has no closing null pointer, so the parser has to go by the count.
CommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "pelloran");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryOption) {
  // Flags stand between options with values, so a flag that swallowed the next argument would
  // upset the fields checked below.
  const CommandLine line = parse({"--headless", "--scene", "LEVEL2", "--frames", "600", "--data-dir", "d", "--log",
                                  "l.txt", "--lang", "ja", "--input", "in.txt", "--record", "r.txt", "--screenshot",
                                  "s.png", "--fullscreen", "--debug-physics", "--content", "c", "--print-first-frame-time"});
  // Stops here on a refusal and prints the parser's message, instead of reporting every field as
  // wrong.
  ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.error;
  const EngineConfig& c = line.config;
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.startScene, "LEVEL2");
  EXPECT_EQ(c.frames, 600);
  EXPECT_EQ(c.dataDir, "d");
  EXPECT_EQ(c.logFile, "l.txt");
  EXPECT_EQ(c.language, "ja");
  EXPECT_EQ(c.inputFile, "in.txt");
  EXPECT_EQ(c.recordFile, "r.txt");
  EXPECT_EQ(c.screenshotFile, "s.png");
  EXPECT_EQ(c.contentDir, "c");
  EXPECT_TRUE(c.fullscreen);
  EXPECT_TRUE(c.debugPhysics);
  EXPECT_TRUE(c.printFirstFrameTime);
}

TEST(CommandLine, TakesAValueAfterAnEqualsSign) {
  const CommandLine line = parse({"--scene=LEVEL2", "--frames=3", "--content=some/dir", "--lang=pt-BR"});
  ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.error;
  EXPECT_EQ(line.config.startScene, "LEVEL2");
  EXPECT_EQ(line.config.frames, 3);
  EXPECT_EQ(line.config.contentDir, "some/dir");
  EXPECT_EQ(line.config.language, "pt-BR");
}

TEST(CommandLine, RefusesBadArguments) {
  // Covers an unknown option, missing and empty values, zero and negative counts, trailing letters
  // ("12x"), a number beyond 64 bits, a value given to a plain flag, and a word that belongs to no
  // option.
  for (const auto& args : std::vector<std::vector<const char*>>{{"--bogus"},
                                                                {"--frames"},
                                                                {"--frames", "0"},
                                                                {"--frames", "12x"},
                                                                {"--scene"},
                                                                {"--frames", "-3"},
                                                                {"--frames="},
                                                                {"--frames=99999999999999999999"},
                                                                {"--headless=yes"},
                                                                {"LEVEL2"}}) {
    const CommandLine line = parse(args);
    EXPECT_EQ(line.outcome, CommandLine::Outcome::Error) << args[0];
    EXPECT_FALSE(line.error.empty());
  }
  // Help has an outcome of its own, so a caller can tell it from a mistake.
  EXPECT_EQ(parse({"--help"}).outcome, CommandLine::Outcome::Help);
}

}  // namespace
}  // namespace pelloran
