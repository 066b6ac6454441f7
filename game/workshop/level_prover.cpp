/*
 * Proves one level text by running the solver as a child process up to three times, and turns its
 * exit codes and answer lines into a LevelProof. The constructor writes the level into a private
 * folder and starts the first step; from then on progress comes through poll(), which hands an
 * ended child to finishStep(), and that starts the next step or settles the result. A live child
 * is what working() reports, so the paths that end a proof leave `child` empty.
 */
#include "game/workshop/level_prover.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/regular_file.h"
#include "platform/child_process.h"

namespace pelloran {
namespace {

constexpr const char* kLevelFile = "level.json";
constexpr const char* kRecordingFile = "clear.txt";
/// A clearing play of nine balls is a few kilobytes.
constexpr std::size_t kLongestRecording = 256 * 1024;

/// The text after the scene's name and colon on the solver's answer line.
std::string answerOf(const std::string& output) {
  // Only the first ": " splits the line: "7: MOVES from 1 2" gives "MOVES from 1 2". Output
  // without one gives an empty answer, which matches no pattern in finishStep().
  const std::size_t colon = output.find(": ");
  return colon == std::string::npos ? std::string() : output.substr(colon + 2);
}

/// A folder only this user can enter, for the level and the recording.
std::filesystem::path privateFolder(std::string& error) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "pelloran-proof-XXXXXX").string();
  if (ec) pattern = "/tmp/pelloran-proof-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable buffer that ends in a null.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    error = "no private folder for the proof";
    return {};
  }
  return std::filesystem::path(name.data());
}

}  // namespace

std::string LevelProver::solverPath() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  const std::filesystem::path beside = folder / "levelsolver";
  // is_regular_file follows links, so a link to the solver counts as well as the program itself.
  if (std::filesystem::is_regular_file(beside, ec)) return beside.string();
  return (folder / PELLORAN_LEVELSOLVER_FROM_BINARY).lexically_normal().string();
}

LevelProver::LevelProver(std::string levelText, int levelNumber, std::string contentFolder, std::string solverProgram)
    : level(levelNumber), contentDir(std::move(contentFolder)), solver(std::move(solverProgram)) {
  // Stored before anything can fail, so that a failed proof still tells which level it is about.
  result.levelText = std::move(levelText);
  std::string error;
  folder = privateFolder(error);
  if (folder.empty()) {
    fail(error);
    return;
  }
  std::ofstream out(folder / kLevelFile, std::ios::binary);
  out << result.levelText;
  // Buffered bytes may fail only when flushed, and the solver opens the file by name, so it must
  // be written out before the first step starts.
  if (out.flush())
    startStep(Step::Still);
  else
    fail("the level could not be written for the solver");
}

LevelProver::~LevelProver() {
  // The solver goes first: it may still hold the folder's files open.
  child.reset();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

void LevelProver::fail(std::string why) {
  child.reset();
  step = Step::Done;
  result.state = LevelProof::State::Failed;
  result.error = std::move(why);
}

void LevelProver::startStep(Step next) {
  step = next;
  if (step == Step::Done) return;
  std::vector<std::string> arguments{std::to_string(level), "--level-file", (folder / kLevelFile).string(),
                                     "--content", contentDir, "--quiet"};
  if (step == Step::Still) arguments.push_back("--still");
  if (step == Step::Clear) arguments.insert(arguments.end(), {"--out", (folder / kRecordingFile).string()});
  if (step == Step::Player) arguments.push_back("--player");
  std::string error;
  // On the time the game leaves over: the frame comes first.
  child = ChildProcess::start(solver, arguments, error, true);
  if (!child) return fail(error);
  // Each step gets the whole cap afresh: three steps may take up to 360 seconds together.
  deadline = std::chrono::steady_clock::now() + kStepTime;
}

void LevelProver::poll() {
  if (!child) return;
  child->poll();
  // Asked before the deadline, so an answer already there when the time runs out still counts.
  if (child->finished()) return finishStep();
  if (std::chrono::steady_clock::now() < deadline) return;
  // The player model's figures are a bonus: the level stays proven without them.
  if (step == Step::Player) {
    child.reset();
    step = Step::Done;
    return;
  }
  fail("the solver gave no answer in time");
}

void LevelProver::finishStep() {
  // Code and answer are taken out first: the child is dropped here, and startStep() puts the next
  // one in the same pointer.
  const int code = child->exitCode();
  const std::string answer = answerOf(child->output());
  child.reset();
  switch (step) {
    case Step::Still:
      if (code == 0) return startStep(Step::Clear);
      if (answer.starts_with("MOVES")) {
        result.state = LevelProof::State::Moves;
        const std::size_t from = answer.rfind("from ");
        if (from != std::string::npos)
          std::sscanf(answer.c_str() + from, "from %f %f", &result.movingFrom.x, &result.movingFrom.y);
        step = Step::Done;
        return;
      }
      return fail("the solver could not load the level");
    case Step::Clear: {
      // All three numbers must be read: "cleared with 3 of 5 balls, 2 stars" gives 3, 5 and 2.
      if (code != 0 || std::sscanf(answer.c_str(), "cleared with %d of %d balls, %d stars", &result.ballsUsed, &result.balls,
                                   &result.stars) != 3) {
        result.state = LevelProof::State::NotClearable;
        step = Step::Done;
        return;
      }
      // The recording is read before the state turns Proven, so whoever sees a proven level finds
      // its play there too.
      const std::string why = readRegularFile((folder / kRecordingFile).string(), kLongestRecording, result.recording);
      if (!why.empty()) return fail("the clearing play could not be read (" + why + ")");
      result.state = LevelProof::State::Proven;
      return startStep(Step::Player);
    }
    case Step::Player:
      // The leading count is skipped: "200 plays as a player, 63.5% clear, 12% three stars" gives
      // 63.5 and 12.
      if (code == 0)
        std::sscanf(answer.c_str(), "%*d plays as a player, %f%% clear, %f%% three stars", &result.clearShare,
                    &result.threeStarShare);
      step = Step::Done;
      return;
    case Step::Done:
      return;
  }
}

}  // namespace pelloran
