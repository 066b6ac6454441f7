/*
 * Converts between input events and lines of text in both directions, using one table of verbs.
 * Reading is all or nothing: a bad line yields an error text and no script. Parsed entries are put
 * in frame order, and a cursor walks them once as frames advance, queuing the due events into
 * Input, where they take effect at its next beginFrame(). Writing finds the verb by event kind and
 * prints its arguments in the order the reader expects, so a recorded session can be played again.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace pelloran {
namespace {

struct Verb {
  const char* name;
  InputEvent::Kind kind;
  int numbers;  // arguments after the verb
  // The first argument goes into InputEvent::finger: a finger id, or the axis for a stick.
  bool finger;
};

// Both findVerb overloads search this table, so a kind needs exactly one row to be written and
// read back alike. A kind without a row cannot be recorded: format() returns an empty string for
// it.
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
    {"key-up", InputEvent::Kind::KeyRelease, 1, false},
    {"pad", InputEvent::Kind::PadPress, 1, false},
    {"pad-up", InputEvent::Kind::PadRelease, 1, false},
    {"stick", InputEvent::Kind::PadStick, 2, true},
};

/// Events whose value is InputEvent::amount rather than a position.
bool carriesAmount(InputEvent::Kind kind) {
  switch (kind) {
    case InputEvent::Kind::Wheel:
    case InputEvent::Kind::Key:
    case InputEvent::Kind::KeyRelease:
    case InputEvent::Kind::PadPress:
    case InputEvent::Kind::PadRelease:
    case InputEvent::Kind::PadStick:
      return true;
    default:
      return false;
  }
}

const Verb* findVerb(std::string_view name) {
  for (const Verb& v : kVerbs)
    if (name == v.name) return &v;
  return nullptr;
}

// Far past any screen or wheel a player has; a larger number is a broken file. A finger is any
// id the window system gives that fits the event's int.
constexpr double kMaxCoordinate = 1.0e6;
constexpr double kMaxWheelSteps = 1000.0;
constexpr double kMaxFinger = std::numeric_limits<int>::max();

/// A number of the line; true when the word is one, finite and within ±limit.
bool readNumber(std::istringstream& words, double limit, double& out) {
  std::string word;
  // The whole word must be used up, so "12px" fails because parsing stops before its end. Words
  // such as "inf" and "nan" do parse, and the isfinite test turns them away.
  if (!(words >> word)) return false;
  const char* end = word.data() + word.size();
  const auto [stop, problem] = std::from_chars(word.data(), end, out);
  return problem == std::errc() && stop == end && std::isfinite(out) && std::fabs(out) <= limit;
}

bool isWhole(double value) { return std::floor(value) == value; }

/// One argument of a verb, checked against what that argument can be.
bool readCode(std::istringstream& words, int count, double& out) {
  // The limit check lets count itself through, so the strict comparison excludes it: with a count
  // of 15, 14 passes while 15 and 14.5 fail.
  return readNumber(words, count, out) && out >= 0.0 && out < count && isWhole(out);
}

bool readArgument(std::istringstream& words, const Verb& verb, int index, double& out) {
  using Kind = InputEvent::Kind;
  // This test must come before the finger test, since stick rows also set the finger flag;
  // otherwise the axis could be any whole number instead of 0 or 1.
  if (verb.kind == Kind::PadStick) return index == 0 ? readCode(words, 2, out) : readNumber(words, 1.0, out);
  if (verb.finger && index == 0) return readNumber(words, kMaxFinger, out) && isWhole(out);
  if (verb.kind == Kind::Key || verb.kind == Kind::KeyRelease) return readCode(words, kKeyCodeCount, out);
  if (verb.kind == Kind::PadPress || verb.kind == Kind::PadRelease) return readCode(words, kPadButtonCount, out);
  if (verb.kind == Kind::Wheel) return readNumber(words, kMaxWheelSteps, out);
  return readNumber(words, kMaxCoordinate, out);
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
    // Cutting the comment first lets a comment follow an event on the same line, and leaves a
    // comment-only line blank.
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    long frame = 0;
    std::string verbName;
    if (!(words >> frame)) {
      // No frame number is fine only on a blank line. The carriage return counts as blank because
      // files are read in binary mode and may have Windows line ends.
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      error = "line " + std::to_string(lineNo) + ": expected a frame number first";
      return nullptr;
    }
    const Verb* verb = (words >> verbName) ? findVerb(verbName) : nullptr;
    if (!verb || frame < 0) {
      error = "line " + std::to_string(lineNo) + ": unknown event '" + verbName + "'";
      return nullptr;
    }
    // Three slots match the largest argument count in kVerbs; a verb with more arguments needs a
    // larger array.
    double numbers[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < verb->numbers; ++i)
      if (!readArgument(words, *verb, i, numbers[i])) {
        error = "line " + std::to_string(lineNo) + ": '" + verbName + "' needs " + std::to_string(verb->numbers) +
                " numbers in range";
        return nullptr;
      }
    std::string extra;
    if (words >> extra) {
      error = "line " + std::to_string(lineNo) + ": unexpected '" + extra + "'";
      return nullptr;
    }
    InputEvent e;
    e.kind = verb->kind;
    // Skips the finger slot when there is one. "stick 1 -0.5" gives finger 1 and amount -0.5,
    // while "key 4" has no finger slot and gives amount 4.
    const double* xy = verb->finger ? numbers + 1 : numbers;
    if (verb->finger) e.finger = static_cast<int>(numbers[0]);
    if (carriesAmount(verb->kind))
      e.amount = static_cast<float>(xy[0]);
    else
      e.position = Vec2(static_cast<float>(xy[0]), static_cast<float>(xy[1]));
    script->entries.push_back({frame, e});
  }
  // The sort has to be stable: events of one frame keep their file order, so a press written
  // before a release is still applied first.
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

// Takes the entries as they come, without sorting. An entry out of order holds back those behind
// it: with frames 10 then 5, the second waits until frame 10.
std::unique_ptr<InputScript> InputScript::fromEntries(std::vector<Entry> entries) {
  auto script = std::make_unique<InputScript>();
  script->entries = std::move(entries);
  return script;
}

// Events of frames that were passed over are queued late rather than dropped, because the test is
// "at or before" this frame. The cursor only moves forward, so a script plays once.
void InputScript::injectFrame(long frame, Input& input) {
  while (next < entries.size() && entries[next].frame <= frame) input.inject(entries[next++].event);
}

namespace {

/// The shortest text that reads back as exactly the same float.
void appendNumber(std::string& out, float value) {
  char text[32];
  // Like from_chars in readNumber, to_chars ignores the locale, so a decimal comma never gets into
  // the file.
  const auto [end, problem] = std::to_chars(text, text + sizeof text, value);
  out += ' ';
  if (problem == std::errc()) out.append(text, end);
}

}  // namespace

// A finger 1 move to (640, 360.5) in frame 120 becomes "120 touch-move 1 640 360.5". The back key
// has neither amount nor position, so its line ends after the verb.
std::string InputScript::format(long frame, const InputEvent& event) {
  const Verb* verb = findVerb(event.kind);
  if (!verb) return {};
  std::string out = std::to_string(frame) + ' ' + verb->name;
  if (verb->finger) out += ' ' + std::to_string(event.finger);
  if (carriesAmount(event.kind)) {
    appendNumber(out, event.amount);
  } else if (verb->numbers >= 2) {
    appendNumber(out, event.position.x);
    appendNumber(out, event.position.y);
  }
  return out;
}

}  // namespace pelloran
