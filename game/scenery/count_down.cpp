/*
 * Shows the remaining seconds on an optional label and raises the global game-over flag once less
 * than one is left, while a routine begun in start() does the counting.
 */
#include "game/scenery/count_down.h"

#include <charconv>
#include <string>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/ui/ui_label.h"
#include "game/core/global.h"
#include "game/scenery/seconds_counter.h"

namespace pelloran {

namespace {
// The shortest text that reads back as the same float: 1.5, 0.5, -0.5, 2.
std::string decimalText(float value) {
  char buffer[32] = {};
  // No terminator is written, so the string ends at `ptr`. The shortest form of a float fits
  // easily in 32 characters.
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}
}  // namespace

void CountDown::reflect(TypeInfo& type) {
  Reflector<CountDown>(type, "CountDown").field("timeLeft", &CountDown::timeLeft).field("countdown", &CountDown::countdown);
}

void CountDown::start() {
  startRoutine(countDownEverySecond(timeLeft));
  engine().time().timeScale = 1.0f;
}

void CountDown::update() {
  if (UILabel* label = countdown.get()) {
    std::string shown = decimalText(timeLeft);
    if (label->text != shown) label->setText(std::move(shown));
  }
  // Strictly below one: 1.5 raises the flag at 0.5, while 2 passes 1 without raising it.
  if (timeLeft < 1.0f) GameScript::isGameOver = true;
}

}  // namespace pelloran
