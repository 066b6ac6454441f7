// Share codes: a level goes out and comes back byte for byte, and a hostile code is refused with
// a reason, never half read.

#include <gtest/gtest.h>

#include <string>

#include "game/core/level_scene_source.h"
#include "game/workshop/share_code.h"

namespace pelloran {
namespace {

// Sets what the round trip has to carry: a world, plain pieces, a turn that is not a whole number,
// a bottle and a ball count.
WorkshopLevel sampleLevel() {
  WorkshopLevel level(World::Desert);
  level.place({"plank_stone", false, Vec2(9.0f, -2.6f), 0.0f});
  level.place({"block_wood", false, Vec2(8.0f, -3.6f), 0.0f});
  level.turnSelected(12.5f);
  level.place({"bottle_red", true, Vec2(9.0f, -1.75f), 0.0f});
  level.setBalls(4);
  return level;
}

// Wraps a text in a code without passing it through WorkshopLevel, so a test can put a broken
// level inside a well-formed code.
std::string codeOfText(const std::string& text) { return shareCodeOfText(text); }

TEST(ShareCodeTest, ALevelComesBackByteForByte) {
  const WorkshopLevel level = sampleLevel();
  const std::string code = shareCodeOf(level);
  std::string error;
  // The spaces and the line break stand for what a careless paste brings along; they must not
  // spoil the code.
  const std::optional<WorkshopLevel> back = levelOfShareCode("  " + code + "\n", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->levelText(), level.levelText());
  // Encoding the level that came back gives the same code, so one level has one code however often
  // it is passed on.
  EXPECT_EQ(shareCodeOf(*back), code);
  EXPECT_EQ(back->pieces(), level.pieces());
  EXPECT_EQ(back->world(), World::Desert);
  EXPECT_EQ(back->balls(), 4);
  // The game's own loader takes what the workshop writes.
  EXPECT_EQ(buildLevelScene(level.levelText(), "workshop").error, "");
}

std::string repeated(const std::string& item, int times, const std::string& separator = ",") {
  std::string out;
  // The separator goes before each item but the first, so three times "a" gives "a,a,a", and zero
  // times gives an empty text.
  for (int i = 0; i < times; ++i) out += (i ? separator : "") + item;
  return out;
}

struct Hostile {
  // Names the case in a failure message, since the codes themselves are unreadable or very long.
  const char* what;
  std::string code;
};

TEST(ShareCodeTest, HostileCodesAreRefused) {
  // Left open after a comma: a case adds its own members and the closing brace.
  const std::string head = R"({"level":14,"world":"D","balls":3,"target":1,)";
  // Holds one bottle, the most that a target may ask for with it, so the case with a target of 2
  // is one too many.
  const std::string bottle = R"("bottles":[{"kind":"bottle_red","position":[9,-1]}])";
  // The cases down to "oversized" are wrong as codes; from "deep" on the code is well formed and
  // the text inside is at fault. Of the two large numbers, 1e39 still fits a double but not a
  // float, whose limit is about 3.4e38, while 1e400 is past a double too.
  const Hostile cases[] = {
      {"empty", ""},
      {"no mark", "hello"},
      {"a character outside the alphabet", "PLW1-eyJsZXZlbCI6MTR9!"},
      {"a lone last character", "PLW1-eyJsZ"},
      {"oversized", "PLW1-" + std::string(200 * 1024, 'A')},
      {"deep", codeOfText(std::string(5000, '[') + std::string(5000, ']'))},
      {"not an object", codeOfText("[1,2,3]")},
      {"unknown key", codeOfText(head + R"("scenery":[{"template":"Ball"}],)" + bottle + "}")},
      {"unknown kind", codeOfText(head + R"("pieces":[{"kind":"../../scenes/MainMenu","position":[9,-3]}],)" + bottle + "}")},
      {"a piece among the bottles", codeOfText(head + R"("bottles":[{"kind":"plank_wood","position":[9,-1]}]})")},
      {"components smuggled in", codeOfText(head + R"("bottles":[{"kind":"bottle_red","position":[9,-1],"components":[]}]})")},
      {"a number past any float", codeOfText(head + R"("bottles":[{"kind":"bottle_red","position":[1e39,-1]}]})")},
      {"an overflowing number", codeOfText(head + R"("bottles":[{"kind":"bottle_red","position":[1e400,-1]}]})")},
      {"NaN spelled out", codeOfText(head + R"("bottles":[{"kind":"bottle_red","position":[NaN,-1]}]})")},
      {"under the ground", codeOfText(head + R"("bottles":[{"kind":"bottle_red","position":[9,-40]}]})")},
      {"thousands of pieces",
       codeOfText(head + R"("pieces":[)" + repeated(R"({"kind":"block_wood","position":[9,-3]})", 5000) + "]," + bottle + "}")},
      {"too many balls", codeOfText(R"({"level":14,"world":"D","balls":90,"target":1,)" + bottle + "}")},
      {"a target past the bottles", codeOfText(R"({"level":14,"world":"D","balls":3,"target":2,)" + bottle + "}")},
      {"a campaign level's number", codeOfText(R"({"level":7,"world":"D","balls":3,"target":1,)" + bottle + "}")},
      {"an unknown world", codeOfText(R"({"level":14,"world":"X","balls":3,"target":1,)" + bottle + "}")},
  };
  for (const Hostile& c : cases) {
    // Declared inside the loop, so a reason left by one case cannot pass for the next one's.
    std::string error;
    EXPECT_FALSE(levelOfShareCode(c.code, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // The same frame with a sound body is taken, so each case is refused for its own fault.
  std::string error;
  // Should the frame itself ever become invalid, the cases above would still be refused, but for
  // the wrong reason; this line would then fail.
  EXPECT_TRUE(levelOfShareCode(codeOfText(head + bottle + "}"), error)) << error;
}

}  // namespace
}  // namespace pelloran
