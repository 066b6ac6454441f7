#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelloran {

/// The command line of the game and of every tool: options bound to variables, `--name VALUE` or
/// `--name=VALUE`, numbers checked whole and in range, `--help` built in, and the help text made
/// from what was bound. A variable keeps its value unless its option is given.
class OptionParser {
 public:
  /// `program` names the program in messages; `synopsis` is the help's first lines after
  /// "Usage: " (e.g. "levelsolver LEVEL [options]"); `about` says what the program does.
  OptionParser(std::string program, std::string synopsis, std::string about);

  /// `--name` alone sets `out`.
  void flag(std::string name, std::string help, bool& out);
  /// `--name VALUE`: a text that may not be empty.
  void text(std::string name, std::string valueName, std::string help, std::string& out);
  /// `--name VALUE`, which may be given more than once: every value in order.
  void texts(std::string name, std::string valueName, std::string help, std::vector<std::string>& out);
  /// `--name N`: a whole number from `least` to `most`.
  void number(std::string name, std::string valueName, std::string help, long& out, long least, long most);
  void number(std::string name, std::string valueName, std::string help, int& out, int least, int most);
  void number(std::string name, std::string valueName, std::string help, std::uint64_t& out);
  /// `--name X`: a finite decimal number from `least` to `most`.
  void number(std::string name, std::string valueName, std::string help, double& out, double least, double most);
  void number(std::string name, std::string valueName, std::string help, float& out, float least, float most);

  /// The next word that is not an option; a required one missing is an error.
  void positional(std::string valueName, std::string help, std::string& out, bool required);
  /// The next word that is not an option, as a whole number from `least` to `most`; `given`
  /// tells whether it was there.
  void positional(std::string valueName, std::string help, int& out, int least, int most, bool& given);
  /// Every word left that is not an option, at least `least` of them.
  void rest(std::string valueName, std::string help, std::vector<std::string>& out, std::size_t least);
  /// Every word left that is not an option, each a whole number from `smallest` to `largest`, at
  /// least `least` of them.
  void rest(std::string valueName, std::string help, std::vector<int>& out, std::size_t least, int smallest,
            int largest);

  enum class Outcome { Run, Help, Error };
  /// Reads the arguments after argv[0].
  Outcome parse(int argc, const char* const* argv);
  /// Why the arguments were refused (Outcome::Error).
  const std::string& error() const { return problem; }
  /// The usage line, what the program does and every option with its help.
  std::string helpText() const;

  /// For a program's main(): nothing when the program should run; else the exit code, after
  /// the help on stdout (0) or the error and a pointer to --help on stderr (2).
  std::optional<int> parseOrExit(int argc, const char* const* argv);

 private:
  // Reads one value; returns why it is refused, or an empty text.
  using Reader = std::function<std::string(std::string_view)>;
  struct Option {
    std::string name;
    std::string valueName;  // empty: a flag
    std::string help;
    Reader read;
  };
  struct Positional {
    std::string valueName;
    std::string help;
    Reader read;
    bool required = false;
    bool repeats = false;
    std::size_t least = 0;
  };

  const Option* find(std::string_view name) const;
  void addRest(std::string valueName, std::string help, Reader read, std::size_t least);
  std::string readOption(const Option& option, std::string_view value);
  std::string readPositional(std::string_view word, std::size_t& next, std::size_t& repeated);
  std::string missingPositional(std::size_t next, std::size_t repeated) const;

  std::string program;
  std::string synopsis;
  std::string about;
  std::vector<Option> options;
  std::vector<Positional> positionals;
  std::string problem;
};

}  // namespace pelloran
