/*
 * Writes and reads the JSON file that passes on a level together with its clearing play and the
 * build's name. Text goes through a size check, the JSON parser and then readDocument, which
 * checks the outer shape, the proof and last the level itself. The play is parsed here but not
 * run, so a successful read says nothing about whether it clears the level. Clipboard text may be
 * such a file or a share code, and its first visible character decides which reader gets it.
 */
#include "game/workshop/shared_level.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/json_reader.h"
#include "engine/core/regular_file.h"
#include "engine/input/input_script.h"
#include "game/workshop/share_code.h"

namespace pelloran {
namespace {

constexpr const char* kFormatKey = "pelloranWorkshopLevel";
constexpr int kFormat = 1;
/// A clearing play of nine balls is a few kilobytes.
constexpr std::size_t kLongestRecording = 256 * 1024;
// A build name longer than this would make files that the reader refuses.
constexpr std::size_t kLongestBuild = 100;
/// The level, the recording and the JSON around them.
constexpr std::size_t kLongestFile = 384 * 1024;

// The pointer leads into `object` and lasts only as long as it does; null covers both a missing
// key and a value that is not a string.
const std::string* stringMember(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// Keys are matched exactly, so a key added to sharedLevelText must be added to the reader's lists
// too, or its own files are refused.
bool onlyKeys(const Json& object, std::initializer_list<std::string_view> keys, std::string& error) {
  for (auto it = object.begin(); it != object.end(); ++it)
    if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
      error = "unknown key '" + it.key() + "'";
      return false;
    }
  return true;
}

std::optional<SharedLevel> readDocument(const Json& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  if (!onlyKeys(doc, {kFormatKey, "level", "proof"}, error)) return std::nullopt;
  auto format = doc.find(kFormatKey);
  // The type is tested before the value is taken: "1" and 1.0 are both refused, as neither is a
  // JSON integer.
  if (format == doc.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
    error = "not a workshop level's file";
    return std::nullopt;
  }
  auto level = doc.find("level");
  auto proof = doc.find("proof");
  if (level == doc.end() || proof == doc.end() || !proof->is_object()) {
    error = "needs \"level\" and \"proof\"";
    return std::nullopt;
  }
  if (!onlyKeys(*proof, {"recording", "build"}, error)) return std::nullopt;
  const std::string* recording = stringMember(*proof, "recording");
  const std::string* build = stringMember(*proof, "build");
  if (!recording || !build || recording->size() > kLongestRecording || build->size() > kLongestBuild) {
    error = "\"proof\" needs a recording and a build of sane sizes";
    return std::nullopt;
  }
  std::string why;
  // Parsed just to see that it reads; the text itself is what the result keeps.
  if (!InputScript::parse(*recording, why)) {
    error = "\"proof\" > \"recording\": " + why;
    return std::nullopt;
  }
  // Written out again so that the level meets the same checks as one from a share code or the
  // store.
  std::optional<WorkshopLevel> read = WorkshopLevel::fromLevelText(level->dump(), error);
  if (!read) return std::nullopt;
  return SharedLevel{std::move(*read), *recording, *build};
}

}  // namespace

std::string_view thisBuild() { return PELLORAN_BUILD_NAME; }

std::string sharedLevelText(const WorkshopLevel& level, std::string_view recording) {
  // The level's text is parsed so that it nests as an object instead of a quoted string.
  const Json doc{{kFormatKey, kFormat},
                 {"level", Json::parse(level.levelText())},
                 {"proof", {{"recording", std::string(recording)}, {"build", std::string(thisBuild())}}}};
  return doc.dump(1) + "\n";
}

std::optional<SharedLevel> readSharedLevel(std::string_view text, std::string& error) {
  if (text.size() > kLongestFile) {
    error = "longer than a shared level can be";
    return std::nullopt;
  }
  Json doc;
  if (!parseJsonDocument(text, doc, error)) return std::nullopt;
  // The JSON library reports a wrong access by throwing; caught here, it becomes a reason like the
  // other refusals.
  try {
    return readDocument(doc, error);
  } catch (const Json::exception& e) {
    error = std::string("cannot be read (") + e.what() + ")";
  }
  return std::nullopt;
}

std::optional<SharedLevel> readSharedLevelFile(const std::string& path, std::string& error) {
  std::string text;
  error = readRegularFile(path, kLongestFile, text);
  // An empty reason from the reader means the text was read.
  if (!error.empty()) return std::nullopt;
  return readSharedLevel(text, error);
}

std::optional<WorkshopLevel> levelOfSharedText(std::string_view text, std::string& error) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  // A share code starts with its mark, so a leading brace cannot be one. Blank text goes on to the
  // code reader, which refuses it for lacking the mark.
  if (start != std::string_view::npos && text[start] == '{') {
    std::optional<SharedLevel> shared = readSharedLevel(text, error);
    if (!shared) return std::nullopt;
    return std::move(shared->level);
  }
  return levelOfShareCode(text, error);
}

}  // namespace pelloran
