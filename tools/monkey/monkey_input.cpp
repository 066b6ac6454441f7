/*
 * Produces one frame of random input at a time. A gesture is either over in the frame that starts
 * it, such as a tap or a wheel turn, or is a drag or two-finger touch that stays open for
 * gestureFrames more frames. While one is open nextFrame() only continues it, so dragging and
 * touching are never both set, and both are clear again when the count reaches zero.
 */
#include "tools/monkey/monkey_input.h"

#include <limits>

namespace pelloran::monkey {
namespace {

// The design screen the game's input is given in, and a margin past it.
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;
constexpr float kMargin = 100.0f;
// Where the ball waits on the slingshot when a level opens, on the design screen.
constexpr Vec2 kSlingshotOnScreen{269.0f, 240.0f};

}  // namespace

Vec2 MonkeyInput::somewhere() {
  // With the margin, x runs from -100 to 1380 and y from -100 to 820, so some events fall off the
  // screen.
  std::uniform_real_distribution<float> x(-kMargin, kScreenWidth + kMargin);
  std::uniform_real_distribution<float> y(-kMargin, kScreenHeight + kMargin);
  return Vec2(x(random), y(random));
}

Vec2 MonkeyInput::nearby(Vec2 p) {
  // A deviation of 4 units keeps about two thirds of the steps within 4 units on each axis.
  std::normal_distribution<float> step(0.0f, 4.0f);
  return p + Vec2(step(random), step(random));
}

float MonkeyInput::hostileNumber() {
  // kKeyCodeCount is one past the highest key that an ordinary key press draws below.
  constexpr float kHostile[] = {-1.0f, 1e20f, -1e20f, std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN(), static_cast<float>(kKeyCodeCount), 1e9f};
  return kHostile[std::uniform_int_distribution<std::size_t>(0, std::size(kHostile) - 1)(random)];
}

std::vector<InputEvent> MonkeyInput::nextFrame() {
  std::vector<InputEvent> out;
  // An open gesture goes first, so its release is not skipped. Otherwise one frame in ten starts a
  // new one, which leaves about nine idle frames between gestures.
  if (gestureFrames > 0)
    continueGesture(out);
  else if (std::uniform_int_distribution<int>(0, 9)(random) == 0)
    startGesture(out);
  return out;
}

void MonkeyInput::startGesture(std::vector<InputEvent>& out) {
  at = somewhere();
  switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0:
    case 1:  // a pull of the slingshot, let go somewhere
      at = nearby(kSlingshotOnScreen);
      // Keeps the place by the slingshot; cases 2 and 3 start from the random one instead.
      [[fallthrough]];
    case 2:
    case 3:  // a drag one way, shaking a little
      drift = Vec2(std::uniform_real_distribution<float>(-8.0f, 8.0f)(random),
                   std::uniform_real_distribution<float>(-8.0f, 8.0f)(random));
      dragging = true;
      // Counts the frames after the press: 3 gives two moves and then the release, 1 a release in
      // the very next frame.
      gestureFrames = std::uniform_int_distribution<int>(1, 90)(random);
      out.push_back({InputEvent::Kind::PointerPress, at, 0});
      break;
    case 4:
      touching = true;
      // Clears what an earlier drag left, so the fingers only jitter around their place.
      drift = Vec2(0.0f);
      gestureFrames = std::uniform_int_distribution<int>(1, 40)(random);
      out.push_back({InputEvent::Kind::TouchBegin, at, 1});
      out.push_back({InputEvent::Kind::TouchBegin, nearby(at), 2});
      break;
    case 5:
      out.push_back({InputEvent::Kind::Wheel, at, 0, std::uniform_real_distribution<float>(-5.0f, 5.0f)(random)});
      break;
    case 6:
      out.push_back({InputEvent::Kind::BackKey, at, 0});
      break;
    case 7:
      out.push_back({InputEvent::Kind::Key, at, 0, static_cast<float>(std::uniform_int_distribution<int>(0, kKeyCodeCount - 1)(random))});
      break;
    case 8:  // what no device sends
      out.push_back({InputEvent::Kind::Key, at, 0, hostileNumber()});
      // The finger id is any int from 0 up, and no gesture state changes, so these ends need not
      // match a beginning.
      out.push_back({InputEvent::Kind::TouchEnd, at, std::uniform_int_distribution<int>()(random)});
      out.push_back({InputEvent::Kind::PointerRelease, at, 0});
      break;
    default:  // a tap
      out.push_back({InputEvent::Kind::PointerPress, at, 0});
      out.push_back({InputEvent::Kind::PointerRelease, at, 0});
      break;
  }
}

void MonkeyInput::continueGesture(std::vector<InputEvent>& out) {
  at = nearby(at + drift);
  const bool last = --gestureFrames == 0;
  if (dragging) {
    out.push_back({last ? InputEvent::Kind::PointerRelease : InputEvent::Kind::PointerMove, at, 0});
    dragging = !last;
  }
  if (touching) {
    const InputEvent::Kind kind = last ? InputEvent::Kind::TouchEnd : InputEvent::Kind::TouchMove;
    out.push_back({kind, at, 1});
    // The second finger is placed afresh around the first, so the gap between them changes from
    // frame to frame.
    out.push_back({kind, nearby(at), 2});
    touching = !last;
  }
}

}  // namespace pelloran::monkey
