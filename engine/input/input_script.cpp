#include "engine/input/input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace pelloran {
namespace {

struct Verb {
  const char* name;
  InputEvent::Kind kind;
  int numbers;  // arguments after the verb
  bool finger;
};

constexpr Verb kVerbs[] = {
    {"press", InputEvent::Kind::PointerPress, 2, false},
    {"move", InputEvent::Kind::PointerMove, 2, false},
    {"release", InputEvent::Kind::PointerRelease, 2, false},
    {"touch-begin", InputEvent::Kind::TouchBegin, 3, true},
    {"touch-move", InputEvent::Kind::TouchMove, 3, true},
    {"touch-end", InputEvent::Kind::TouchEnd, 3, true},
    {"back", InputEvent::Kind::BackKey, 0, false},
    {"wheel", InputEvent::Kind::Wheel, 1, false},
    {"key", InputEvent::Kind::Key, 1, false},
};

const Verb* findVerb(std::string_view name) {
  for (const Verb& v : kVerbs)
    if (name == v.name) return &v;
  return nullptr;
}

const Verb* findVerb(InputEvent::Kind kind) {
  for (const Verb& v : kVerbs)
    if (kind == v.kind) return &v;
  return nullptr;
}

}  // namespace

std::unique_ptr<InputScript> InputScript::parse(std::string_view text, std::string& error) {
  auto script = std::make_unique<InputScript>();
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNo = 0;
  while (std::getline(lines, line)) {
    ++lineNo;
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    long frame = 0;
    std::string verbName;
    if (!(words >> frame)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      error = "line " + std::to_string(lineNo) + ": expected a frame number first";
      return nullptr;
    }
    const Verb* verb = (words >> verbName) ? findVerb(verbName) : nullptr;
    if (!verb || frame < 0) {
      error = "line " + std::to_string(lineNo) + ": unknown event '" + verbName + "'";
      return nullptr;
    }
    float numbers[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < verb->numbers; ++i)
      if (!(words >> numbers[i])) {
        error = "line " + std::to_string(lineNo) + ": '" + verbName + "' needs " + std::to_string(verb->numbers) + " numbers";
        return nullptr;
      }
    std::string extra;
    if (words >> extra) {
      error = "line " + std::to_string(lineNo) + ": unexpected '" + extra + "'";
      return nullptr;
    }
    InputEvent e;
    e.kind = verb->kind;
    const float* xy = verb->finger ? numbers + 1 : numbers;
    if (verb->finger) e.finger = static_cast<int>(numbers[0]);
    if (verb->kind == InputEvent::Kind::Wheel || verb->kind == InputEvent::Kind::Key)
      e.amount = numbers[0];
    else
      e.position = Vec2(xy[0], xy[1]);
    script->entries.push_back({frame, e});
  }
  std::stable_sort(script->entries.begin(), script->entries.end(),
                   [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
  return script;
}

std::unique_ptr<InputScript> InputScript::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto script = parse(text.str(), error);
  if (!script) error = path + ": " + error;
  return script;
}

void InputScript::injectFrame(long frame, Input& input) {
  while (next < entries.size() && entries[next].frame <= frame) input.inject(entries[next++].event);
}

std::string InputScript::format(long frame, const InputEvent& event) {
  const Verb* verb = findVerb(event.kind);
  if (!verb) return {};
  std::ostringstream out;
  out << frame << ' ' << verb->name;
  if (verb->finger) out << ' ' << event.finger;
  if (event.kind == InputEvent::Kind::Wheel || event.kind == InputEvent::Kind::Key)
    out << ' ' << event.amount;
  else if (verb->numbers >= 2)
    out << ' ' << event.position.x << ' ' << event.position.y;
  return out.str();
}

}  // namespace pelloran
