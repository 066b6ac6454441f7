// Every registered component type can be reached: a scene, level or template file places it,
// code outside the type's own files names it, or it is one of the few components kept for scene
// authors to place although no scene places them yet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_registry.h"
#include "game/game_app.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

struct KeptForSceneAuthors {
  std::string_view type;
  std::string_view why;
};

// Each stays for what it does when a scene author places it; nothing in the game uses it yet.
constexpr KeptForSceneAuthors kKeptForSceneAuthors[] = {
    {"AdCamera", "the orbit camera that a touch pad turns in steps around a target"},
    {"AdScriptEnter", "clears its shown-ad flag when a scene starts"},
    {"BGSoundScript", "keeps one object and its audio alive across scene loads"},
    {"CameraMove", "follows one-finger drags to a pan target it leaves unapplied"},
    {"ExplodeOnClick", "looks up its object's fracture component; a tap does nothing"},
    {"Fadeout", "fades a label out over fadeTime, restarted by startFading"},
    {"NoZoomMove", "keeps its object at the same place on screen when the zoom changes"},
    {"SkipLvlClick", "showWatchVideoPopUp, the skip-level button's operation"},
    {"UIBase", "slides a panel's elements in from the screen edges when it is enabled"},
    {"ZoomInOut", "the simpler pinch zoom, with a slightly larger upper limit"},
    {"cSmallMove", "a loop mover whose later passes start from its loop marker"},
    {"moveClouds", "a loop mover with the same fields as the other back-and-forth movers"},
};

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void collectPlacedTypes(const nlohmann::json& node, std::set<std::string>& types) {
  if (node.is_object()) {
    if (auto components = node.find("components");
        components != node.end() && components->is_array())
      for (const nlohmann::json& component : *components)
        if (auto type = component.find("type"); type != component.end() && type->is_string())
          types.insert(type->get<std::string>());
    for (const nlohmann::json& member : node) collectPlacedTypes(member, types);
  } else if (node.is_array()) {
    for (const nlohmann::json& element : node) collectPlacedTypes(element, types);
  }
}

std::set<std::string> typesPlacedByContent() {
  std::set<std::string> types;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(PELLORAN_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json document = nlohmann::json::parse(readText(entry.path()), nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << entry.path();
    collectPlacedTypes(document, types);
  }
  return types;
}

struct SourceFile {
  fs::path path;
  /// The text without comments and without the lines of the lists that name every type of a kind:
  /// the registrations and the resets and sandbox of the process-wide statics.
  std::string code;
};

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// `visit(Type::member)`: one static of the replay's sandbox.
bool visitsAStatic(const std::string& line) {
  const std::size_t open = line.find("visit(");
  if (open == std::string::npos) return false;
  std::size_t end = open + std::string_view("visit(").size();
  while (end < line.size() && isIdentifierChar(line[end])) ++end;
  return line.compare(end, 2, "::") == 0;
}

bool listsEveryType(const std::string& line) {
  return line.find("TypeRegistry::ensure<") != std::string::npos ||
         line.find("::resetStatics()") != std::string::npos || visitsAStatic(line);
}

std::string withoutCommentsAndTypeLists(const std::string& text) {
  std::istringstream lines(text);
  std::string result;
  for (std::string line; std::getline(lines, line);) {
    if (listsEveryType(line)) continue;
    result.append(line, 0, line.find("//")).push_back('\n');
  }
  return result;
}

std::vector<SourceFile> sourceFiles(const fs::path& folder) {
  std::vector<SourceFile> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path extension = entry.path().extension();
    if (extension == ".h" || extension == ".cpp")
      files.push_back({entry.path(), withoutCommentsAndTypeLists(readText(entry.path()))});
  }
  return files;
}

std::vector<SourceFile> codeFiles() {
  const fs::path root = fs::path(PELLORAN_TEST_DATA_DIR).parent_path();
  std::vector<SourceFile> files;
  for (const char* folder : {"engine", "platform", "game", "tools", "bench"}) {
    std::vector<SourceFile> more = sourceFiles(root / folder);
    std::move(more.begin(), more.end(), std::back_inserter(files));
  }
  return files;
}

bool defines(const SourceFile& file, std::string_view type) {
  // The plain search first: a regular expression over every file for every type is slow.
  if (file.code.find(type) == std::string::npos) return false;
  return std::regex_search(file.code,
                           std::regex("(class|struct) " + std::string(type) + "( final)? *[:{]"));
}

/// Tests in this program register small types of their own, or register a game type again under
/// a name of their own; those are the tests' business.
bool registeredByATest(const std::vector<SourceFile>& testFiles, std::string_view type) {
  const std::string quoted = std::string(1, '"').append(type).append(1, '"');
  const std::string reflected = std::string("type, ").append(quoted).append(")");
  const std::string renamed = std::string("type.name = ").append(quoted);
  return std::any_of(testFiles.begin(), testFiles.end(), [&](const SourceFile& file) {
    return file.code.find(reflected) != std::string::npos ||
           file.code.find(renamed) != std::string::npos;
  });
}

bool namesWord(const std::string& code, std::string_view word) {
  for (std::size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
    const bool startsWord = at == 0 || !isIdentifierChar(code[at - 1]);
    const std::size_t end = at + word.size();
    if (startsWord && (end == code.size() || !isIdentifierChar(code[end]))) return true;
  }
  return false;
}

/// A type's own files: the header or source file that defines it and its twin of the same name.
std::set<fs::path> ownFiles(const std::vector<SourceFile>& files, std::string_view type) {
  std::set<fs::path> own;
  for (const SourceFile& file : files)
    if (defines(file, type)) {
      own.insert(fs::path(file.path).replace_extension(".h"));
      own.insert(fs::path(file.path).replace_extension(".cpp"));
    }
  return own;
}

bool namedByCode(const std::vector<SourceFile>& files, std::string_view type) {
  const std::set<fs::path> own = ownFiles(files, type);
  return std::any_of(files.begin(), files.end(), [&](const SourceFile& file) {
    return !own.contains(file.path) && namesWord(file.code, type);
  });
}

bool keptForSceneAuthors(std::string_view type) {
  return std::any_of(std::begin(kKeptForSceneAuthors), std::end(kKeptForSceneAuthors),
                     [&](const KeptForSceneAuthors& kept) { return kept.type == type; });
}

class RegisteredComponents : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerGameComponents(); }

  const std::set<std::string> placed = typesPlacedByContent();
  const std::vector<SourceFile> files = codeFiles();
  const std::vector<SourceFile> testFiles = sourceFiles(PELLORAN_TEST_DATA_DIR);
};

TEST_F(RegisteredComponents, EveryTypeIsPlacedByContentNamedByCodeOrKeptForSceneAuthors) {
  const std::vector<std::string_view> registered = TypeRegistry::names();
  ASSERT_GT(registered.size(), 100u);
  ASSERT_TRUE(placed.contains("SlingShot")) << "the content scan found no level";
  for (std::string_view type : registered) {
    if (registeredByATest(testFiles, type)) continue;
    EXPECT_TRUE(placed.contains(std::string(type)) || namedByCode(files, type) ||
                keptForSceneAuthors(type))
        << type << " is registered, but nothing places or names it";
  }
}

TEST_F(RegisteredComponents, TheKeptListHoldsOnlyRegisteredTypesThatNothingElseReaches) {
  for (const KeptForSceneAuthors& kept : kKeptForSceneAuthors) {
    EXPECT_NE(TypeRegistry::find(kept.type), nullptr) << kept.type << " is kept but not registered";
    EXPECT_FALSE(placed.contains(std::string(kept.type)))
        << kept.type << " is placed by content now";
    EXPECT_FALSE(namedByCode(files, kept.type)) << kept.type << " is named by code now";
  }
}

}  // namespace
}  // namespace pelloran
