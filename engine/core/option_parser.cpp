/*
 * Binds option names and positional slots to the caller's variables, then fills them from the
 * command line. A binding stores a reader that captures the variable by reference, so the
 * variables must outlive parse(). parse() passes words to readOption() or readPositional(), and a
 * reader answers with an empty text or the reason for a refusal, which becomes the problem and
 * ends the loop. Slots are filled in the order they were bound, so that order is part of the
 * command line's meaning.
 */
#include "engine/core/option_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace pelloran {
namespace {

// Help lines: the option and its value in one column, what it does beside it.
constexpr std::size_t kWidestOptionColumn = 26;

// Built piece by piece: `"'" + std::string(text)` trips GCC 12's -Wrestrict at -O3 inside
// std::operator+(const char*, std::string&&), where nothing overlaps (GCC bug 105329).
std::string notA(std::string_view text, std::string_view what) {
  std::string refusal = "'";
  refusal += text;
  refusal += "' is not ";
  refusal += what;
  return refusal;
}

template <typename T>
std::string wholeNumber(std::string_view text, T& out, T least, T most) {
  // Parsed into a local so that a refused text leaves `out` as it was.
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars stops at the first character it cannot use, so "12x" gives 12 with `end` on
  // the x and is refused. It skips no spaces and takes no leading plus, and for an unsigned T it
  // takes no minus either.
  if (ec != std::errc() || end != text.data() + text.size() || value < least || value > most)
    return notA(text, "a whole number from " + std::to_string(least) + " to " + std::to_string(most));
  out = value;
  return {};
}

template <typename T>
std::string decimalNumber(std::string_view text, T& out, T least, T most) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars also reads "nan" and "inf". NaN compares false with both bounds and would pass
  // the range test, so std::isfinite has to catch it.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < least ||
      value > most) {
    char range[80];
    std::snprintf(range, sizeof range, "a number from %g to %g", static_cast<double>(least),
                  static_cast<double>(most));
    return notA(text, range);
  }
  out = value;
  return {};
}

// A lone "-" is an ordinary word. A negative number such as -5 counts as an option, so as a
// positional it has to come after "--".
bool isOptionWord(std::string_view word) { return word.size() > 1 && word[0] == '-'; }

// Lines after the first of a help text start under the help column.
std::string indentedHelp(const std::string& help, std::size_t column) {
  std::string out;
  for (const char c : help) {
    out += c;
    if (c == '\n') out.append(column, ' ');
  }
  return out;
}

}  // namespace

OptionParser::OptionParser(std::string program, std::string synopsis, std::string about)
    : program(std::move(program)), synopsis(std::move(synopsis)), about(std::move(about)) {}

void OptionParser::flag(std::string name, std::string help, bool& out) {
  options.push_back({std::move(name), "", std::move(help), [&out](std::string_view) {
                       out = true;
                       return std::string();
                     }});
}

void OptionParser::text(std::string name, std::string valueName, std::string help, std::string& out) {
  options.push_back({std::move(name), std::move(valueName), std::move(help), [&out](std::string_view value) {
                       // Reached by `--name=` or by an empty next argument; `out` then keeps its
                       // value.
                       if (value.empty()) return std::string("it may not be empty");
                       out = value;
                       return std::string();
                     }});
}

void OptionParser::texts(std::string name, std::string valueName, std::string help, std::vector<std::string>& out) {
  options.push_back({std::move(name), std::move(valueName), std::move(help), [&out](std::string_view value) {
                       if (value.empty()) return std::string("it may not be empty");
                       // Appends, so values the vector held before parsing stay in front.
                       out.emplace_back(value);
                       return std::string();
                     }});
}

void OptionParser::number(std::string name, std::string valueName, std::string help, long& out, long least,
                          long most) {
  options.push_back({std::move(name), std::move(valueName), std::move(help),
                     [&out, least, most](std::string_view value) { return wholeNumber(value, out, least, most); }});
}

void OptionParser::number(std::string name, std::string valueName, std::string help, int& out, int least, int most) {
  options.push_back({std::move(name), std::move(valueName), std::move(help),
                     [&out, least, most](std::string_view value) { return wholeNumber(value, out, least, most); }});
}

void OptionParser::number(std::string name, std::string valueName, std::string help, std::uint64_t& out) {
  options.push_back({std::move(name), std::move(valueName), std::move(help), [&out](std::string_view value) {
                       return wholeNumber(value, out, std::uint64_t{0}, UINT64_MAX);
                     }});
}

void OptionParser::number(std::string name, std::string valueName, std::string help, double& out, double least,
                          double most) {
  options.push_back({std::move(name), std::move(valueName), std::move(help),
                     [&out, least, most](std::string_view value) { return decimalNumber(value, out, least, most); }});
}

void OptionParser::number(std::string name, std::string valueName, std::string help, float& out, float least,
                          float most) {
  options.push_back({std::move(name), std::move(valueName), std::move(help),
                     [&out, least, most](std::string_view value) { return decimalNumber(value, out, least, most); }});
}

void OptionParser::positional(std::string valueName, std::string help, std::string& out, bool required) {
  positionals.push_back({std::move(valueName), std::move(help),
                         [&out](std::string_view word) {
                           out = word;
                           return std::string();
                         },
                         required});
}

void OptionParser::positional(std::string valueName, std::string help, int& out, int least, int most, bool& given) {
  positionals.push_back({std::move(valueName), std::move(help),
                         [&out, &given, least, most](std::string_view word) {
                           std::string refused = wholeNumber(word, out, least, most);
                           // Written only when a word reaches this slot, so the caller must set
                           // `given` to false beforehand. A refused word makes it false too.
                           given = refused.empty();
                           return refused;
                         },
                         false});
}

void OptionParser::rest(std::string valueName, std::string help, std::vector<std::string>& out, std::size_t least) {
  addRest(std::move(valueName), std::move(help),
          [&out](std::string_view word) {
            out.emplace_back(word);
            return std::string();
          },
          least);
}

void OptionParser::rest(std::string valueName, std::string help, std::vector<int>& out, std::size_t least,
                        int smallest, int largest) {
  addRest(std::move(valueName), std::move(help),
          [&out, smallest, largest](std::string_view word) {
            int value = 0;
            std::string refused = wholeNumber(word, value, smallest, largest);
            if (refused.empty()) out.push_back(value);
            return refused;
          },
          least);
}

// parse() does not move past a repeating slot, so rest() has to be the last positional bound.
void OptionParser::addRest(std::string valueName, std::string help, Reader read, std::size_t least) {
  Positional words{std::move(valueName), std::move(help), std::move(read)};
  words.repeats = true;
  words.least = least;
  words.required = least > 0;
  positionals.push_back(std::move(words));
}

const OptionParser::Option* OptionParser::find(std::string_view name) const {
  // Names are compared whole, dashes included, and of two options bound with one name the first is
  // used.
  for (const Option& option : options)
    if (option.name == name) return &option;
  return nullptr;
}

std::string OptionParser::readOption(const Option& option, std::string_view value) {
  const std::string refused = option.read(value);
  return refused.empty() ? refused : option.name + ": " + refused;
}

// `next` is the slot to fill and `repeated` counts the words a repeating slot has accepted. Such a
// slot does not advance `next`, so it takes the words that are left.
std::string OptionParser::readPositional(std::string_view word, std::size_t& next, std::size_t& repeated) {
  if (next >= positionals.size()) return "unexpected argument '" + std::string(word) + "'";
  const Positional& slot = positionals[next];
  const std::string refused = slot.read(word);
  if (!refused.empty()) return slot.valueName + ": " + refused;
  if (slot.repeats) {
    ++repeated;
  } else {
    ++next;
  }
  return {};
}

std::string OptionParser::missingPositional(std::size_t next, std::size_t repeated) const {
  for (std::size_t i = next; i < positionals.size(); ++i) {
    const Positional& slot = positionals[i];
    // `repeated` belongs to the slot at `next`; the slots after it have had no word. With `least`
    // 2 and one word given, 1 < 2 reports the slot as missing.
    const std::size_t have = i == next ? repeated : 0;
    // A plain required slot has `least` 0, so the floor of 1 is what makes its absence count.
    if (slot.required && have < std::max<std::size_t>(slot.least, 1)) return "missing " + slot.valueName;
  }
  return {};
}

OptionParser::Outcome OptionParser::parse(int argc, const char* const* argv) {
  problem.clear();
  std::size_t next = 0;
  std::size_t repeated = 0;
  bool optionsEnded = false;
  for (int i = 1; i < argc && problem.empty(); ++i) {
    const std::string_view word = argv[i];
    if (optionsEnded || !isOptionWord(word)) {
      problem = readPositional(word, next, repeated);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // Returns at once, so missing positionals do not hide the help. A word refused earlier does,
    // and values read before this point stay written.
    if (word == "--help" || word == "-h") return Outcome::Help;
    const std::size_t equals = word.find('=');
    // Only the first '=' splits, so `--name=a=b` gives the value "a=b". Without one, `equals` is
    // npos and substr() takes the whole word.
    const std::string_view name = word.substr(0, equals);
    const Option* option = find(name);
    if (!option) {
      problem = "unknown option '" + std::string(name) + "'";
    } else if (option->valueName.empty()) {
      problem = equals == std::string_view::npos ? readOption(*option, {}) : option->name + " takes no value";
    } else if (equals != std::string_view::npos) {
      problem = readOption(*option, word.substr(equals + 1));
    } else if (i + 1 < argc) {
      // The next word is taken as it is, even with a leading dash, so `--name -5` can pass a
      // negative number. Stepping `i` keeps the loop from reading it again.
      problem = readOption(*option, argv[++i]);
    } else {
      problem = option->name + " needs " + option->valueName;
    }
  }
  // Checked only when nothing was refused, so the first problem is the one reported.
  if (problem.empty()) problem = missingPositional(next, repeated);
  return problem.empty() ? Outcome::Run : Outcome::Error;
}

std::string OptionParser::helpText() const {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const Positional& slot : positionals) rows.emplace_back(slot.valueName, slot.help);
  for (const Option& option : options)
    rows.emplace_back(option.valueName.empty() ? option.name : option.name + " " + option.valueName, option.help);
  // parse() handles --help itself, so it has no Option entry and its row is added by hand.
  rows.emplace_back("--help", "show this message");
  std::size_t column = 0;
  for (const auto& [left, help] : rows) column = std::max(column, left.size());
  // The 4 is two spaces before the left text and two after it. A longest text of 10 gives column
  // 14, and from 26 on the column stays at 30.
  column = std::min(column, kWidestOptionColumn) + 4;
  std::string text = "Usage: " + synopsis + "\n" + about + "\n\n";
  for (const auto& [left, help] : rows) {
    std::string line = "  " + left;
    // With the column at 30, a left text of 27 or more has no room for the two-space gap, so its
    // help starts on the next line.
    if (line.size() + 2 > column) {
      line += "\n";
      line.append(column, ' ');
    } else {
      line.append(column - line.size(), ' ');
    }
    text += line + indentedHelp(help, column) + "\n";
  }
  return text;
}

std::optional<int> OptionParser::parseOrExit(int argc, const char* const* argv) {
  switch (parse(argc, argv)) {
    case Outcome::Run:
      return std::nullopt;
    case Outcome::Help:
      std::fputs(helpText().c_str(), stdout);
      return 0;
    case Outcome::Error:
      break;
  }
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.c_str(), problem.c_str(),
               program.c_str());
  return 2;
}

}  // namespace pelloran
