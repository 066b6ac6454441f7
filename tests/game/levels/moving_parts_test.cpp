// Movers, swings and the jointed pieces belong to every world, not to the forest alone: a table
// over the level files of what each world carries.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/core/levels.h"

namespace pelloran {
namespace {

/// What a world should carry somewhere in its levels.
enum class Part { Mover, Swing, JointedPiece };

const char* partName(Part part) {
  switch (part) {
    case Part::Mover: return "a mover";
    case Part::Swing: return "a swing";
    case Part::JointedPiece: return "a jointed piece";
  }
  return "?";
}

const std::set<std::string> kMoverTypes{"MoveLeftandRight", "MoveUpandDown", "MovePlanks11",
                                        "Rotate", "Rotate2"};

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

/// Every scenery component and piece kind below `node`, as the parts they are.
void collectParts(const nlohmann::json& node, std::set<Part>& parts) {
  if (node.is_array()) {
    for (const auto& item : node) collectParts(item, parts);
    return;
  }
  if (!node.is_object()) return;
  if (const auto type = node.find("type"); type != node.end() && type->is_string()) {
    if (kMoverTypes.count(type->get<std::string>())) parts.insert(Part::Mover);
    if (*type == "swingscript") parts.insert(Part::Swing);
  }
  if (const auto kind = node.find("kind"); kind != node.end() && kind->is_string()) {
    const std::string k = kind->get<std::string>();
    const bool swings = startsWith(k, "swing_") || startsWith(k, "pendulum_");
    if (swings) parts.insert(Part::Swing);
    if (swings || startsWith(k, "crate_") || startsWith(k, "seesaw_")) parts.insert(Part::JointedPiece);
  }
  for (const auto& [key, value] : node.items()) collectParts(value, parts);
}

std::set<Part> partsOfWorld(World world) {
  std::set<Part> parts;
  for (int level : levelsOfWorld(world)) {
    std::ifstream in(std::string(PELLORAN_CONTENT_DIR) + "/levels/" + std::to_string(level) + ".json");
    if (!in) continue;
    const auto doc = nlohmann::json::parse(std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>(), nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << "level " << level;
    collectParts(doc, parts);
  }
  return parts;
}

TEST(MovingParts, EveryWorldHasAMoverASwingAndAJointedPiece) {
  for (World world : {World::Forest, World::Desert, World::Snow}) {
    const std::set<Part> parts = partsOfWorld(world);
    for (Part part : {Part::Mover, Part::Swing, Part::JointedPiece})
      EXPECT_EQ(parts.count(part), 1u) << "world " << worldCode(world) << ", " << partName(part)
                                       << ": none in any of its levels";
  }
}

}  // namespace
}  // namespace pelloran
