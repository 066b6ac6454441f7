/*
 * Feeds short level descriptions to buildLevelScene and examines the scene document that comes
 * back. Failure is reported in the document's error text, so the tests of good levels assert that
 * it is empty before they parse the scene. They cover the layout of the top-level objects and the
 * order of the structure's children, which is also the order of the build-up. The remaining tests
 * cover refused input and the names that levelSceneSource leaves to others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/level_scene_source.h"

namespace pelloran {
namespace {

using Json = nlohmann::json;

/// The names of the structure's pieces and bottles, in the order the build-up shows them.
std::vector<std::string> structureOrder(const SceneDocument& doc) {
  std::vector<std::string> order;
  const Json scene = Json::parse(doc.text);
  // Objects without a name of their own fall back to an empty one and are passed over. The
  // structure's children have no such fallback, so a level used with this helper must name each
  // piece and bottle.
  for (const Json& object : scene["objects"])
    if (object.value("name", "") == "Structure")
      for (const Json& child : object["children"]) order.push_back(child["name"]);
  return order;
}

TEST(LevelSceneSource, BuildsTheSharedPartsTheBallsAndThePieces) {
  const SceneDocument doc = buildLevelScene(R"({"level": 113, "target": 2, "balls": 3, "note": "a plank to tip",
      "pieces": [{"kind": "plank_wood", "position": [9, -2], "rotation": 90}],
      "bottles": [{"kind": "bottle_green", "position": [9, -1]}],
      "scenery": [{"name": "Rock"}]})",
                                            "levels/113.json");
  ASSERT_TRUE(doc.error.empty()) << doc.error;
  const Json scene = Json::parse(doc.text);
  const Json& objects = scene["objects"];
  // Four shared objects, four balls, the structure, one piece of scenery and the ad object make
  // eleven. The indices below follow from that: balls at 4 to 7, structure at 8, scenery at 9, ads
  // at 10.
  ASSERT_EQ(objects.size(), 4u + 4u + 1u + 1u + 1u);
  EXPECT_EQ(objects[0]["template"], "World_N");
  EXPECT_EQ(objects[1]["template"], "AudioManager");
  EXPECT_EQ(objects[2]["template"], "SoundsHandler");
  const Json& manager = objects[3]["children"][0]["components"][0];
  EXPECT_EQ(manager["type"], "GameManager");
  EXPECT_EQ(manager["target"], 2);
  EXPECT_EQ(manager["currentLevel"], 113);
  // One ball more than the level asks for: "balls" is 3, and the fourth is the reserve.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(objects[4 + i]["template"], "Ball");
    EXPECT_EQ(objects[4 + i]["name"], "ball" + std::to_string(i + 1)) << "three balls and the reserve";
  }
  const Json& structure = objects[8];
  EXPECT_EQ(structure["components"][0]["type"], "LevelBuildup");
  ASSERT_EQ(structure["children"].size(), 2u);
  // The kind becomes a template path, with the folder taken from the list it stood in: "pieces/"
  // or "bottles/".
  EXPECT_EQ(structure["children"][0]["template"], "pieces/plank_wood");
  EXPECT_EQ(structure["children"][0]["rotation"], 90);
  EXPECT_EQ(structure["children"][1]["template"], "bottles/bottle_green");
  EXPECT_EQ(objects[9]["name"], "Rock");
  EXPECT_EQ(objects[10]["template"], "AdScript");
}

// The structure builds up in the order of its children: what rests on something comes after it.
TEST(LevelSceneSource, StructureListsItsPiecesAndBottlesLowestFirst) {
  const SceneDocument doc = buildLevelScene(R"({"level": 5, "target": 1, "balls": 2,
      "pieces": [{"kind": "plank_wood", "name": "Top", "position": [9, -1]},
                 {"kind": "box_wood", "name": "Foot", "position": [9, -3.5]},
                 {"kind": "box_wood", "name": "Beside", "position": [12, -3.5]},
                 {"kind": "plank_wood", "name": "Unplaced"}],
      "bottles": [{"kind": "bottle_green", "name": "Bottle", "position": [9, -0.4]}]})",
                                            "levels/5.json");
  ASSERT_TRUE(doc.error.empty()) << doc.error;
  const std::vector<std::string> order = structureOrder(doc);
  // Sorted by height: Foot and Beside at -3.5, Top at -1, Bottle at -0.4. The two at equal height
  // keep the order of the file, and a piece without a position goes last.
  EXPECT_EQ(order, (std::vector<std::string>{"Foot", "Beside", "Top", "Bottle", "Unplaced"}));
}

// A piece hung from another (by a joint's connectedBody) would drop if it appeared first.
TEST(LevelSceneSource, StructureShowsAHungPieceJustAfterWhatHoldsIt) {
  const SceneDocument doc = buildLevelScene(R"({"level": 5, "target": 1, "balls": 2,
      "pieces": [{"kind": "crate_chain_stone", "name": "Crate", "position": [9, -2.5],
                  "children": [{"name": "Crate", "components": [{"type": "DistanceJoint2D", "connectedBody": "../../Beam"}]}]},
                 {"kind": "box_wood", "name": "Lamp", "position": [9, -3.9],
                  "components": [{"type": "DistanceJoint2D", "connectedBody": "/Structure/Crate/Crate"}]},
                 {"kind": "plank_stone", "name": "Beam", "position": [9, -0.8]},
                 {"kind": "block_stone", "name": "Post", "position": [7, -3.5]}],
      "bottles": [{"kind": "bottle_green", "name": "Bottle", "position": [9, -0.2]}]})",
                                            "levels/5.json");
  ASSERT_TRUE(doc.error.empty()) << doc.error;
  const std::vector<std::string> order = structureOrder(doc);
  // Height alone would give Lamp, Post, Crate, Beam, Bottle. But Lamp hangs from Crate and Crate
  // from Beam, so both wait: Post comes first, then Beam at -0.8 brings Crate and Lamp right
  // behind it, ahead of Bottle at -0.2. Crate's joint sits on its inner child and uses a relative
  // path, while Lamp's path is absolute and ends at that inner child; both must lead back to the
  // outer piece.
  EXPECT_EQ(order, (std::vector<std::string>{"Post", "Beam", "Crate", "Lamp", "Bottle"}));
}

TEST(LevelSceneSource, BadFilesGiveOneMessageNamingTheFileAndTheKey) {
  // Each case pairs a level text with a part of the message it must give. The huge whole numbers
  // are 2^32 + 1 and 2^32 + 2: cut to 32 bits they would become 1 ball and level 2, both valid, so
  // the range has to be checked before the value is narrowed. 1e400 is too large for a double and
  // already fails in the JSON parser.
  const std::pair<const char*, const char*> cases[] = {
      {"[1]", "not a JSON object"},
      {R"({"target": 1, "balls": 2})", "\"level\": is missing"},
      {R"({"level": 40, "target": 1, "balls": 2})", "40 is not a level"},
      {R"({"level": 2, "target": 0, "balls": 2})", "\"target\": the whole number 0 is out of range (from 1 to"},
      {R"({"level": 2, "target": 1, "balls": 0})", "\"balls\": the whole number 0 is out of range (from 1 to 9)"},
      {R"({"level": 2, "target": 1, "balls": 4294967297})", "\"balls\": the whole number 4294967297 is out of range"},
      {R"({"level": 4294967298, "target": 1, "balls": 2})", "\"level\": the whole number 4294967298 is out of range"},
      {R"({"level": 2.5, "target": 1, "balls": 2})", "\"level\": expected a whole number"},
      {R"({"level": 2, "target": 1, "balls": 2, "pieces": [{"kind": "../../scenes/MainMenu"}]})",
       "pieces[0]: \"kind\" must be the name of a pieces template"},
      {R"({"level": 2, "target": 1, "balls": 2, "bottles": [{"kind": "bottle\u0000"}]})",
       "bottles[0]: \"kind\" must be the name of a bottles template"},
      {R"({"level": 2, "target": 1, "balls": 2, "scenery": [{"rotation": 1e400}]})", "number overflow"},
      {R"({"level": 2, "target": 1, "balls": 2, "world": "S"})", "\"world\" must be \"N\""},
      {R"({"level": 2, "target": 1, "balls": 2, "pieces": [{"position": [1, 1]}]})", "pieces[0]: needs \"kind\""},
      {R"({"level": 2, "target": 1, "balls": 2, "bottles": [{"kind": "x", "colour": 1}]})",
       "bottles[0]: unknown key 'colour'"},
      {R"({"level": 2, "target": 1, "balls": 2, "stars": 3})", "unknown key 'stars'"},
      {R"({"level": 2, "target": 1, "balls": 2, "note": ["a", "b"]})", "\"note\" must be a text"},
  };
  for (auto [text, expected] : cases) {
    const SceneDocument doc = buildLevelScene(text, "levels/2.json");
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the message begins with the file's name.
    EXPECT_EQ(doc.error.rfind("levels/2.json: ", 0), 0u) << doc.error;
    EXPECT_NE(doc.error.find(expected), std::string::npos) << doc.error;
  }
}

TEST(LevelSceneSource, DeepNestingIsRefusedBeforeAnythingWalksIt) {
  // The brackets are balanced, so the text is well-formed JSON and only its depth can be the
  // reason for refusal. A recursive walk through 50000 levels could use up the stack, so the limit
  // of 64 has to apply first.
  const std::string deep = std::string(R"({"level": 2, "target": 1, "balls": 2, "scenery": )") + std::string(50000, '[') +
                           std::string(50000, ']') + "}";
  const SceneDocument doc = buildLevelScene(deep, "levels/2.json");
  EXPECT_NE(doc.error.find("levels/2.json: nested deeper than 64 levels"), std::string::npos) << doc.error;
}

TEST(LevelSceneSource, LeavesOtherScenesToOtherSources) {
  const SceneSource source = levelSceneSource("nowhere");
  // An empty result means "not mine", unlike a document with an error. MainMenu is no level's
  // name, while LEVEL2 is one but has no file in this folder.
  EXPECT_FALSE(source("MainMenu"));
  EXPECT_FALSE(source("LEVEL2")) << "no file: not this source's scene";
}

}  // namespace
}  // namespace pelloran
