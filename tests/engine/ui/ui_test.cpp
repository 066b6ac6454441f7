/*
 * Drives the UI through a headless engine: scenes are loaded from JSON text, pointer and key
 * events are fed to the input, frames are stepped, and results are read from component state,
 * counters or captured pixels. UiTest loads one shared scene before each test, and several tests
 * then replace it with a scene of their own. Buttons are bound by name to reflected operations of
 * UiProbe, so its records show which button fired and in what order. An event needs a frame after
 * it before its effect is checked. Positions are in a 1280 by 720 design space with y pointing up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/reflector.h"
#include "engine/render/renderer.h"
#include "engine/text/font_text_rasterizer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// Counts the operations buttons call and the drags its scroll view reports.
class UiProbe : public Component, public UIDragListener {
 public:
  // The names given here are the strings that "operation" uses in the scenes' onClick entries, so
  // renaming one breaks the bindings in the JSON. The three signatures cover no argument, an
  // integer and a text.
  static void reflect(TypeInfo& type) {
    Reflector<UiProbe>(type, "UiProbe")
        .operation("Replay", &UiProbe::Replay)
        .operation("Pick", &UiProbe::Pick)
        .operation("Choose", &UiProbe::Choose);
  }
  void Replay() { ++replays; }
  void Pick(int level) { picked.push_back(level); }
  void Choose(std::string world) { chosen.push_back(std::move(world)); }
  // Keeps the arguments in call order. Since the focus scene gives every button its own number,
  // comparing the whole vector checks which buttons fired, in which order, and that none fired
  // besides.
  std::vector<int> picked;
  std::vector<std::string> chosen;
  // The scroll view test reads the drag counts from the UiProbe on the Scroll object itself, not
  // from the one on Game that game() returns.
  void onBeginDrag(const UIPointerEvent&) override { ++dragBegins; }
  void onDrag(const UIPointerEvent&) override { ++drags; }
  void onEndDrag(const UIPointerEvent&) override { ++dragEnds; }
  int replays = 0;
  int dragBegins = 0;
  int drags = 0;
  int dragEnds = 0;
};

// A canvas with a button at (200, 600) in the design screen whose click calls UiProbe.Replay, a
// panel drawn over the screen's right half, and a scroll view with a wide content strip.
constexpr const char* kScene = R"({"objects": [
  {"name": "Game", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIRect"}], "children": [
    {"name": "Replay", "components": [
      {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 600], "sizeDelta": [160, 60]},
      {"type": "UIImage", "color": "#3366ccff"},
      {"type": "UIButton", "onClick": [{"target": "/Game", "component": "UiProbe", "operation": "Replay"}]}],
     "children": [{"name": "Label", "components": [
      {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "UILabel", "text": "Replay", "fontSize": 24, "alignment": 4}]}]},
    {"name": "Under", "components": [
      {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [1000, 600], "sizeDelta": [160, 60]},
      {"type": "UIImage"},
      {"type": "UIButton", "onClick": [{"target": "/Game", "component": "UiProbe", "operation": "Replay"}]}]},
    {"name": "Panel", "components": [
      {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "UIImage", "color": [1, 1, 1, 0.5]}]},
    {"name": "Scroll", "components": [
      {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [640, 150], "sizeDelta": [800, 200]},
      {"type": "UIImage", "color": [0, 0, 0, 0.3]},
      {"type": "UIScrollView", "content": "Content", "vertical": false},
      {"type": "UiProbe"}],
     "children": [{"name": "Content", "components": [
      {"type": "UIRect", "sizeDelta": [3200, 200]}]}]}
  ]}
]})";

// The leading :: is needed: inside pelloran, plain testing names the namespace of the test support
// code, as in testing::HeadlessEngine below.
class UiTest : public ::testing::Test {
 protected:
  // UiProbe has to be registered before the load, because the scene names it as a component type.
  // The frame afterwards runs the scene once before a test body sends any input.
  UiTest() {
    TypeRegistry::ensure<UiProbe>();
    EXPECT_TRUE(engine->loadSceneFromText("UiTest", kScene, "ui_test.json")) << engine->lastSceneError();
    engine.frames(1);
  }
  // Looks the object up on every call, so it also finds the right probe after a test has loaded
  // another scene. Such a scene must have a "Game" object carrying a UiProbe.
  UiProbe& game() { return *engine->find("Game")->getComponent<UiProbe>(); }
  // Press and release each get a frame of their own, so the UI sees the pointer go down and come
  // up as two separate steps.
  void tap(Vec2 p) {
    engine->input().pressPointer(p);
    engine.frames(1);
    engine->input().releasePointer(p);
    engine.frames(1);
  }
  testing::HeadlessEngine engine;
};

TEST_F(UiTest, AClickReachesTheBoundOperationUnlessTheButtonCannotTakeIt) {
  tap({200, 600});  // on the label, which passes the click to its button
  EXPECT_EQ(game().replays, 1);

  // The reference is kept for the whole test, so the button can be switched back on without
  // looking it up while it is inactive.
  GameObject& button = *engine->find("Canvas/Replay");
  button.getComponent<UIButton>()->interactable = false;
  tap({200, 600});
  EXPECT_EQ(game().replays, 1);

  button.getComponent<UIButton>()->interactable = true;
  button.setActive(false);
  tap({200, 600});
  EXPECT_EQ(game().replays, 1);

  button.setActive(true);
  tap({200, 600});
  EXPECT_EQ(game().replays, 2);

  // Pressing and moving off before the release is no click; a panel on top takes the tap.
  engine->input().pressPointer({200, 600});
  // This frame lets the press land on the button before the pointer is released elsewhere. The
  // release point (600, 300) lies outside Replay, left of the panel and above the scroll view, so
  // nothing else is involved.
  engine.frames(1);
  engine->input().releasePointer({600, 300});
  engine.frames(1);
  EXPECT_EQ(game().replays, 2);
  // Under spans x 920 to 1080 and y 570 to 630, which is inside the panel's 640 to 1280 by 360 to
  // 720. The panel comes later among the siblings and has only an image, yet it still takes the
  // tap.
  tap({1000, 600});
  EXPECT_EQ(game().replays, 2);
  engine->find("Canvas/Panel")->setActive(false);
  // With the panel off, the same tap reaches Under. It is bound to the same Replay operation, so
  // the shared counter goes from 2 to 3.
  tap({1000, 600});
  EXPECT_EQ(game().replays, 3);
}

TEST_F(UiTest, AButtonPassesItsBoundArgumentOnlyWhenTheOperationCanTakeIt) {
  // Three bindings: an integer for Pick(int), a text for Choose(std::string), and a text that is
  // no integer for Pick(int). The last one still loads; it is turned down when the button is
  // clicked.
  constexpr const char* kButtons = R"({"objects": [{"name": "Game", "components": [{"type": "UiProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIRect"}], "children": [
      {"name": "Level", "components": [{"type": "UIRect"}, {"type": "UIImage"},
        {"type": "UIButton", "onClick": [{"target": "/Game", "component": "UiProbe", "operation": "Pick", "argument": 213}]}]},
      {"name": "World", "components": [{"type": "UIRect"}, {"type": "UIImage"},
        {"type": "UIButton", "onClick": [{"target": "/Game", "component": "UiProbe", "operation": "Choose", "argument": "D"}]}]},
      {"name": "Wrong", "components": [{"type": "UIRect"}, {"type": "UIImage"},
        {"type": "UIButton", "onClick": [{"target": "/Game", "component": "UiProbe", "operation": "Pick", "argument": "12x"}]}]}]}]})";
  ASSERT_TRUE(engine->loadSceneFromText("Buttons", kButtons, "buttons.json")) << engine->lastSceneError();
  engine.frames(1);
  // The buttons have identical default rectangles and lie on top of each other, so a tap could not
  // choose between them; click() is called directly instead.
  for (const char* button : {"Canvas/Level", "Canvas/World", "Canvas/Wrong"})
    engine->find(button)->getComponent<UIButton>()->click();
  // A single entry shows that "12x" was neither cut down to 12 nor replaced by a default: the
  // operation was not called at all, and the log says why.
  EXPECT_EQ(game().picked, std::vector<int>{213});
  EXPECT_EQ(game().chosen, std::vector<std::string>{"D"});
  EXPECT_TRUE(engine->log().contains("UiProbe.Pick cannot take the argument '12x'"));

  // An argument that is neither a text nor an integer, here an array, is a mistake in the scene
  // itself. The load fails with a message, unlike the mismatch above that shows up at the click.
  constexpr const char* kBadArgument = R"({"objects": [{"name": "Game", "components": [{"type": "UiProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIRect"}], "children": [
      {"name": "Level", "components": [{"type": "UIRect"}, {"type": "UIImage"},
        {"type": "UIButton", "onClick": [{"target": "/Game", "component": "UiProbe", "operation": "Pick", "argument": [1]}]}]}]}]})";
  EXPECT_FALSE(engine->loadSceneFromText("Bad", kBadArgument, "bad.json"));
  EXPECT_NE(engine->lastSceneError().find("expected a text or an integer for \"argument\""), std::string::npos)
      << engine->lastSceneError();
}

// Three buttons in an L (Menu the default in the middle, Other to its right, Below under it) and
// a pop-up over Menu with its own default button.
constexpr const char* kFocusPanels = R"({"objects": [{"name": "Game", "components": [{"type": "UiProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIRect"}], "children": [
      {"name": "Menu", "components": [{"type": "UIRect"}, {"type": "UIImage"},
        {"type": "UIButton", "isDefault": true, "onClick": [{"target": "/Game", "component": "UiProbe", "operation": "Pick", "argument": 1}]}]},
      {"name": "Other", "components": [{"type": "UIRect", "anchoredPosition": [300, 20]}, {"type": "UIImage"},
        {"type": "UIButton", "onClick": [{"target": "/Game", "component": "UiProbe", "operation": "Pick", "argument": 9}]}]},
      {"name": "Below", "components": [{"type": "UIRect", "anchoredPosition": [0, -200]}, {"type": "UIImage"},
        {"type": "UIButton", "onClick": [{"target": "/Game", "component": "UiProbe", "operation": "Pick", "argument": 3}]}]},
      {"name": "Popup", "active": false, "components": [{"type": "UIRect"}, {"type": "UIImage"}], "children": [
        {"name": "Ok", "components": [{"type": "UIRect"}, {"type": "UIImage"},
          {"type": "UIButton", "isDefault": true, "onClick": [{"target": "/Game", "component": "UiProbe", "operation": "Pick", "argument": 2}]}]}]}]}]})";

TEST_F(UiTest, TheConfirmKeyPressesTheDefaultButtonOfThePanelInFront) {
  ASSERT_TRUE(engine->loadSceneFromText("Panels", kFocusPanels, "panels.json")) << engine->lastSceneError();
  engine.frames(1);
  // Each pressKey counts as a new press even though the key is not released in between, so every
  // call can press a button.
  const auto confirm = [&] {
    engine->input().pressKey(EngineKey::Confirm);
    engine.frames(1);
  };
  confirm();
  // Popup is inactive in the scene and is reached through its parent here; once it is active, the
  // lookups below use the full path.
  engine->find("Canvas")->findPath("Popup")->setActive(true);
  confirm();
  engine->find("Canvas/Popup/Ok")->getComponent<UIButton>()->interactable = false;
  confirm();  // the pop-up's button cannot take it, and the pop-up covers the one behind
  // Other and Below are still shown at this point, but neither is marked isDefault, so confirm has
  // nothing to press.
  engine->find("Canvas/Popup")->setActive(false);
  engine->find("Canvas/Menu")->setActive(false);
  confirm();  // no default button shown
  // Four confirms give two entries: 1 from Menu, then 2 from Ok. The third and fourth press
  // nothing.
  EXPECT_EQ(game().picked, (std::vector<int>{1, 2}));
}

TEST_F(UiTest, ArrowsMoveTheFocusBetweenTheButtonsInFrontAndConfirmPressesIt) {
  ASSERT_TRUE(engine->loadSceneFromText("Panels", kFocusPanels, "panels.json")) << engine->lastSceneError();
  engine.frames(1);
  // Runs a frame after each key, so a focus move is complete before the next key acts on it.
  const auto key = [&](EngineKey k) {
    engine->input().pressKey(k);
    engine.frames(1);
  };
  key(EngineKey::Right);  // the first arrow shows the focus on the default button
  key(EngineKey::Confirm);
  key(EngineKey::Right);
  key(EngineKey::Confirm);
  key(EngineKey::Right);  // nothing further right: the focus stays
  key(EngineKey::Confirm);
  // From Other, Left goes back to Menu and Down goes on to Below, whose argument is 3.
  key(EngineKey::Left);
  key(EngineKey::Down);
  key(EngineKey::Confirm);
  EXPECT_EQ(game().picked, (std::vector<int>{1, 9, 9, 3}));

  // A pointer press hides the focus: confirm is the default button's again.
  engine->input().pressPointer({10, 10});
  engine.frames(1);
  engine->input().releasePointer({10, 10});
  key(EngineKey::Confirm);
  // A pop-up in front takes the focus to its own buttons; the covered Menu cannot have it.
  key(EngineKey::Up);
  engine->find("Canvas")->findPath("Popup")->setActive(true);
  // Gives the focus a frame to react to the pop-up. The confirm after it presses Ok and adds 2,
  // without an arrow first.
  engine.frames(1);
  key(EngineKey::Confirm);
  key(EngineKey::Down);  // shows the focus again, on the pop-up's default button
  key(EngineKey::Down);
  key(EngineKey::Confirm);
  // Since the first four entries, 1 is Menu as default after the pointer press, 2 is Ok in the
  // pop-up, and 3 is Below, reached by going down from Ok because the pop-up does not cover it.
  EXPECT_EQ(game().picked, (std::vector<int>{1, 9, 9, 3, 1, 2, 3})) << "Below is not under the pop-up";

  // A button kept off the focus is passed over.
  engine->find("Canvas/Popup")->setActive(false);
  engine->find("Canvas/Below")->getComponent<UIButton>()->keyFocus = false;
  // Brings the focus to Menu, so that the Down after it starts from there, finds no button that
  // takes the focus, and leaves it on Menu.
  key(EngineKey::Up);
  key(EngineKey::Down);  // from Menu: Below is off the focus
  key(EngineKey::Confirm);
  EXPECT_EQ(game().picked.back(), 1);
  // With Menu and Below both off the focus, Other is the one button left that an arrow can reach.
  engine->find("Canvas/Menu")->getComponent<UIButton>()->keyFocus = false;
  engine->input().pressPointer({10, 10});  // hides the focus
  engine.frames(1);
  engine->input().releasePointer({10, 10});
  key(EngineKey::Right);  // the default button is off the focus: it lands on Other
  key(EngineKey::Confirm);
  EXPECT_EQ(game().picked.back(), 9);
  // Seven entries from before plus one for each of the last two confirms: the arrows and pointer
  // presses in between clicked nothing.
  EXPECT_EQ(game().picked.size(), 9u);
}

TEST_F(UiTest, AShortcutKeyClicksItsButtonWhileATapWouldReachIt) {
  ASSERT_TRUE(engine->loadSceneFromText("Panels", kFocusPanels, "panels.json")) << engine->lastSceneError();
  // The shortcut field holds the key as an int, hence the cast. Menu is thus reachable by its own
  // key as well as by Confirm as the default button.
  engine->find("Canvas/Menu")->getComponent<UIButton>()->shortcut = static_cast<int>(EngineKey::Pause);
  engine.frames(1);
  const auto pause = [&] {
    engine->input().pressKey(EngineKey::Pause);
    engine.frames(1);
  };
  pause();
  engine->input().pressKey(EngineKey::Down);  // the focus elsewhere changes nothing
  engine.frames(1);
  pause();
  engine->find("Canvas")->findPath("Popup")->setActive(true);
  pause();  // covered by the pop-up
  // Three presses of the key, two clicks: the covered button ignores its shortcut just as it would
  // a tap.
  EXPECT_EQ(game().picked, (std::vector<int>{1, 1}));
}

// A key that presses a button is spent for the frame (nothing else reads it as pressed), and the
// button looks pressed while the key is held, as under a finger; a key that presses nothing stays.
TEST_F(UiTest, AKeyThatPressesAButtonIsSpentAndShowsTheButtonPressedWhileHeld) {
  ASSERT_TRUE(engine->loadSceneFromText("Panels", kFocusPanels, "panels.json")) << engine->lastSceneError();
  engine.frames(1);
  Input& input = engine->input();
  UIButton& menu = *engine->find("Canvas/Menu")->getComponent<UIButton>();
  const UIGraphic& look = *engine->find("Canvas/Menu")->getComponent<UIGraphic>();
  // Both ways a key can press Menu are tried: Confirm through isDefault, Pause through the
  // shortcut.
  for (const EngineKey key : {EngineKey::Confirm, EngineKey::Pause}) {
    SCOPED_TRACE(static_cast<int>(key));
    menu.shortcut = static_cast<int>(EngineKey::Pause);
    input.pressKey(key);
    engine.frames(1);
    // keyDown is the fresh press, which the button uses up; keyHeld goes on reporting the physical
    // state, and the button's pressed look follows that.
    EXPECT_FALSE(input.keyDown(key)) << "spent";
    EXPECT_TRUE(input.keyHeld(key));
    // Further frames with the key still down show that the pressed look lasts until the release
    // and is not a one-frame flash.
    engine.frames(3);
    EXPECT_TRUE(menu.pressed());
    EXPECT_EQ(look.tint, menu.pressedColor);
    input.releaseKey(key);
    engine.frames(1);
    EXPECT_FALSE(menu.pressed());
    EXPECT_EQ(look.tint, menu.normalColor);
  }
  // One click per key, although each was held for four frames: holding does not repeat the click.
  EXPECT_EQ(game().picked, (std::vector<int>{1, 1}));
  // With Menu hidden there is no default button left, so Confirm presses nothing and must still
  // read as pressed after the frame.
  engine->find("Canvas/Menu")->setActive(false);
  input.pressKey(EngineKey::Confirm);
  engine.frames(1);
  EXPECT_TRUE(input.keyDown(EngineKey::Confirm));
}

TEST_F(UiTest, TheFocusedButtonIsFramedAndOnlyIt) {
  ASSERT_TRUE(engine->loadSceneFromText("Panels", kFocusPanels, "panels.json")) << engine->lastSceneError();
  engine.frames(1);
  // Collects the pixels in the colour of the focus frame, converted to design coordinates. Image
  // rows run downwards from the top while design y runs upwards, hence 720 minus the scaled row.
  const auto framePixels = [&] {
    const Image frame = engine->renderer().captureFrame();
    const float s = static_cast<float>(frame.width) / 1280.0f;
    std::vector<Vec2> found;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) {
        const Color c = frame.pixel(x, y);
        // A yellow with strong red, fairly strong green and little blue. White fails on its blue.
        if (c.r > 0.9f && c.g > 0.7f && c.g < 0.95f && c.b < 0.3f)
          found.emplace_back(static_cast<float>(x) / s, 720.0f - static_cast<float>(y) / s);
      }
    return found;
  };
  EXPECT_TRUE(framePixels().empty()) << "no focus before an arrow";
  // The first arrow only shows the focus on Menu; the second moves it to Other, so the check also
  // proves that Menu's frame is gone.
  engine->input().pressKey(EngineKey::Right);
  engine.frames(1);
  engine->input().pressKey(EngineKey::Right);
  engine.frames(1);
  const DesignRect other = engine->find("Canvas/Other")->getComponent<UIImage>()->screenRect();
  const std::vector<Vec2> pixels = framePixels();
  // Without this the loop below would pass on an empty list.
  ASSERT_GT(pixels.size(), 100u);
  // One design unit of slack on top of the frame's width allows for rounding at pixel edges.
  const float w = UIFocus::kFrameWidth + 1.0f;
  for (const Vec2 p : pixels) {
    // Together the two conditions describe a band around Other: at most w outside its rectangle
    // and at most one unit inside it.
    const bool nearOther = p.x > other.min.x - w && p.x < other.max.x + w && p.y > other.min.y - w && p.y < other.max.y + w;
    const bool insideOther = p.x > other.min.x + 1 && p.x < other.max.x - 1 && p.y > other.min.y + 1 && p.y < other.max.y - 1;
    ASSERT_TRUE(nearOther && !insideOther) << p.x << "," << p.y;
  }
}

TEST_F(UiTest, TheScrollViewMovesItsContentAndReportsItsDrags) {
  UIRect& content = *engine->find("Canvas/Scroll/Content")->getComponent<UIRect>();
  UiProbe& listener = *engine->find("Canvas/Scroll")->getComponent<UiProbe>();
  const float start = content.anchoredPosition.x;
  // Starts in the middle of the scroll view, then five moves of 20 units to the left take the
  // pointer from 640 to 540.
  engine->input().pressPointer({640, 150});
  engine.frames(1);
  for (int i = 1; i <= 5; ++i) {
    engine->input().movePointer({640.0f - 20.0f * static_cast<float>(i), 150});
    engine.frames(1);
  }
  EXPECT_EQ(listener.dragBegins, 1);
  // Of the five moves, the one that begins the drag may or may not be reported as a drag too, so
  // four is the least to expect.
  EXPECT_GE(listener.drags, 4);
  EXPECT_EQ(listener.dragEnds, 0);
  // The content follows the pointer by the full 100 units; no distance is lost to recognising the
  // drag.
  EXPECT_NEAR(content.anchoredPosition.x, start - 100.0f, 1.0f);
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0.0f);  // horizontal only

  engine->input().releasePointer({540, 150});
  engine.frames(1);
  EXPECT_EQ(listener.dragEnds, 1);
  // The position at the release is kept so that the glide can be told apart from the drag itself.
  const float released = content.anchoredPosition.x;
  EXPECT_LT(engine->find("Canvas/Scroll")->getComponent<UIScrollView>()->velocity().x, 0.0f);
  engine.frames(300);
  // It glides on, slowing down, and stops.
  EXPECT_LT(content.anchoredPosition.x, released - 10.0f);
  EXPECT_FLOAT_EQ(engine->find("Canvas/Scroll")->getComponent<UIScrollView>()->velocity().x, 0.0f);
}

TEST_F(UiTest, ContentPulledPastItsEndSpringsBack) {
  UIRect& content = *engine->find("Canvas/Scroll/Content")->getComponent<UIRect>();
  // Content 3200 wide in an 800 view, centred: it may move 1200 either way.
  content.anchoredPosition.x = 1500.0f;
  // The content starts 300 units past its limit with no drag in progress, so the spring has to
  // work without a release to set it off.
  engine.frames(90);
  EXPECT_NEAR(content.anchoredPosition.x, 1200.0f, 1.0f);
}

TEST_F(UiTest, RadialFillAtAQuarterCoversAQuarter) {
  GameObject& canvas = *engine->find("Canvas");
  GameObject& ring = engine->createObject("Ring", &canvas);
  UIRect& rect = ring.addComponent<UIRect>();
  // Both anchors sit on the screen's lower-left corner, so anchoredPosition is the centre in
  // design units: the rectangle spans x 200 to 400 and y 240 to 360.
  rect.anchorMin = rect.anchorMax = Vec2(0.0f);
  rect.anchoredPosition = {300, 300};
  rect.sizeDelta = {200, 120};
  UIImage& image = ring.addComponent<UIImage>();
  image.color = {1, 0, 0, 1};
  image.filled = true;
  image.fillMethod = FillMethod::Radial360;
  image.fillAmount = 0.25f;
  // Each of the four origins is tried in both directions; every quarter sweep must cover one 100
  // by 60 corner of the rectangle, an area of 6000.
  for (int origin = 0; origin < 4; ++origin) {
    for (bool clockwise : {true, false}) {
      image.fillOrigin = origin;
      image.fillClockwise = clockwise;
      const std::vector<Vec2> poly = image.fillPolygon(rect.screenRect());
      float area = 0.0f;
      // The shoelace sum gives twice the signed area. The modulo closes the outline from the last
      // point to the first, and the sign depends on the winding, so the absolute value is halved
      // below.
      for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i];
        const Vec2 b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
      }
      EXPECT_NEAR(std::abs(area) * 0.5f, 200.0f * 120.0f * 0.25f, 1.0f) << origin << clockwise;
    }
  }
  // Past half, the outline is no longer convex. A fill of 0.6 sweeps 216 degrees, and the first
  // 180 already cover 12000, so the area must be more than that; it need not be 0.6 of the
  // rectangle, which is not square.
  image.fillAmount = 0.6f;
  const std::vector<Vec2> poly = image.fillPolygon(rect.screenRect());
  float area = 0.0f;
  for (std::size_t i = 0; i < poly.size(); ++i) area += poly[i].x * poly[(i + 1) % poly.size()].y - poly[(i + 1) % poly.size()].x * poly[i].y;
  EXPECT_GT(std::abs(area) * 0.5f, 200.0f * 120.0f * 0.5f);

  // Drawn: the red pixels of the quarter ring, from the bottom clockwise (the rectangle's
  // lower-left quarter), in a headless frame.
  image.fillAmount = 0.25f;
  image.fillOrigin = 0;
  image.fillClockwise = true;
  // Hides every other child of the canvas, so that only the ring can supply red pixels. Scroll
  // would otherwise overlap its lower part.
  engine->find("Canvas/Panel")->setActive(false);
  engine->find("Canvas/Scroll")->setActive(false);
  engine->find("Canvas/Replay")->setActive(false);
  engine->find("Canvas/Under")->setActive(false);
  const Image frame = engine->renderer().captureFrame();
  ASSERT_GT(frame.width, 0);
  const float s = static_cast<float>(frame.width) / 1280.0f;
  int red = 0;
  int redOutsideQuarter = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const Color c = frame.pixel(x, y);
      // Counts only nearly pure red; edge pixels blended with the background drop out, which the
      // tolerance below makes up for.
      if (c.r < 0.9f || c.g > 0.1f || c.b > 0.1f) continue;
      ++red;
      const float dx = static_cast<float>(x) / s;
      const float dy = 720.0f - static_cast<float>(y) / s;
      // The quarter ends at the ring's centre, (300, 300); one more unit is allowed for rounding.
      if (dx > 301.0f || dy > 301.0f) ++redOutsideQuarter;
    }
  // The area of 6000 design units becomes 6000 times s squared in pixels. At a scale of 1 that is
  // 6000, give or take 300.
  EXPECT_NEAR(static_cast<float>(red), 200.0f * 120.0f * 0.25f * s * s, 200.0f * 120.0f * 0.25f * s * s * 0.05f);
  EXPECT_EQ(redOutsideQuarter, 0);
}

TEST_F(UiTest, ALabelIsRasterisedOnceAndThenComesFromTheCache) {
  FontTextRasterizer& text = FontTextRasterizer::of(*engine);
  // The first capture fills the cache, so the counts taken after it are the baseline for an
  // unchanged scene.
  engine->renderer().captureFrame();
  const std::size_t misses = text.cache().misses();
  const std::size_t hits = text.cache().hits();
  engine->renderer().captureFrame();
  EXPECT_EQ(text.cache().misses(), misses);
  EXPECT_GT(text.cache().hits(), hits);

  UILabel& label = *engine->find("Canvas/Replay/Label")->getComponent<UILabel>();
  label.setText("Level Cleared");
  engine->renderer().captureFrame();
  // Only the changed label is rasterised again, and only once: exactly one more miss.
  EXPECT_EQ(text.cache().misses(), misses + 1);
}

TEST_F(UiTest, LabelsInEveryLanguageDrawWithoutMissingGlyphs) {
  // The titles go beyond Latin letters to Arabic, Japanese, Cyrillic and Chinese, so the fonts in
  // use must cover all of these between them.
  const std::vector<std::string> titles = {"Level Cleared", "Niveau effacé", "نجاح المستوى", "Niveau gewist",
                                           "Level abgeschlossen", "Livello finito", "レベルクリア", "Poziom wyczyszczone",
                                           "Nível concluído", "Уровень очищен", "Nivel completado", "Seviye tamamlandı",
                                           "等级完成"};
  UILabel& label = *engine->find("Canvas/Replay/Label")->getComponent<UILabel>();
  FontTextRasterizer& text = FontTextRasterizer::of(*engine);
  for (const std::string& title : titles) {
    label.setText(title);
    label.setBold(true);
    engine->renderer().captureFrame();
    // Asks the rasteriser directly, with the label's own bold style, because the captured frame
    // cannot tell a placeholder from a real glyph.
    const auto image = text.image(title, label.styleFor(1.0f));
    EXPECT_EQ(image->missingGlyphs, 0) << title;
    // An empty image would have no missing glyphs either, so a minimum width is required as well.
    EXPECT_GT(image->pixels.width, 20) << title;
  }
}

// A larger text size grows each label as far as its rectangle holds the text: the full factor
// with room to spare, the largest size that fits when the room runs out first, the designed
// size when even that does not fit.
TEST(UiLabelTextScale, GrowsAsFarAsTheRectangleHoldsTheText) {
  enum class Growth { Full, Partly, None };
  struct Case {
    const char* text;
    Vec2 rect;
    Growth growth;
  };
  const Case cases[] = {
      {"Play", {400, 200}, Growth::Full},
      {"Weniger Wackeln und Blitze", {240, 60}, Growth::Partly},
      {"Einstellungen und mehr", {60, 20}, Growth::None},
  };
  // Must match the "fontSize" written into the scene text below.
  constexpr int kDesigned = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new engine for each case, so the text scale set in one does not carry over to the next.
    testing::HeadlessEngine engine;
    const std::string scene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIRect"}],
        "children": [{"name": "Label", "components": [{"type": "UIRect", "sizeDelta": [)" +
                              std::to_string(c.rect.x) + ", " + std::to_string(c.rect.y) +
                              R"(]}, {"type": "UILabel", "fontSize": 20, "text": ")" + c.text + R"("}]}]}]})";
    ASSERT_TRUE(engine->loadSceneFromText("Scale", scene, "scale.json")) << engine->lastSceneError();
    const UILabel& label = *engine->find("Canvas/Label")->getComponent<UILabel>();
    EXPECT_EQ(label.styleFor(1.0f).pixelSize, kDesigned) << "as designed until the scale changes";
    // The label takes up the new scale the next time its style is asked for; no frame is run in
    // between.
    engine->renderer().setLabelTextScale(1.5f);
    const TextStyle grown = label.styleFor(1.0f);
    // Rasterises the same text and style at another size and compares the image with the
    // rectangle, allowing one pixel for rounding.
    const auto fits = [&](int size) {
      TextStyle tried = grown;
      tried.pixelSize = size;
      const auto image = FontTextRasterizer::of(*engine).image(label.text, tried);
      return image->pixels.width <= static_cast<int>(c.rect.x) + 1 && image->pixels.height <= static_cast<int>(c.rect.y) + 1;
    };
    switch (c.growth) {
      case Growth::Full:
        // The full factor: 20 times 1.5.
        EXPECT_EQ(grown.pixelSize, 30);
        break;
      case Growth::Partly:
        EXPECT_GT(grown.pixelSize, kDesigned);
        EXPECT_LT(grown.pixelSize, 30);
        // The chosen size fits and the next one up does not, which makes it the largest possible
        // rather than merely a smaller one.
        EXPECT_TRUE(fits(grown.pixelSize));
        EXPECT_FALSE(fits(grown.pixelSize + 1));
        break;
      case Growth::None:
        // Confirms the premise first: the text overflows even at the designed size. The label then
        // stays at 20 and is not shrunk.
        EXPECT_FALSE(fits(kDesigned));
        EXPECT_EQ(grown.pixelSize, kDesigned);
        break;
    }
  }
}

}  // namespace
}  // namespace pelloran
