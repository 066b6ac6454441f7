/*
 * Drives a paged scroll view inside a headless engine and checks its layout, stepping, start page,
 * dragging and fallbacks. Scenes are built as JSON text with a chosen number of pages and icons,
 * run for one frame, then moved by button clicks, direct calls or simulated pointer input. The
 * page index changes at once while the content glides after it, so the tests can read the index
 * straight away but let the glide finish before comparing resting positions. The start page
 * depends on static game state, which has to be set before the scene loads and is reset around
 * each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/global.h"
#include "game/game_app.h"
#include "game/menus/scroll_snap_rect.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// A pager 800 wide in the middle of the screen; its pages are filled in by pagerScene().
std::string pagerScene(int pages, int icons, bool vertical = false) {
  std::string pageList;
  // Each page is as large as the pager's own 800 by 300 view, so one page step equals one view
  // width, or one view height when vertical.
  for (int i = 0; i < pages; ++i)
    pageList += std::string(i ? "," : "") + R"({"name": "Page )" + std::to_string(i) +
                R"(", "components": [{"type": "UIRect", "sizeDelta": [800, 300]}, {"type": "UIImage"}]})";
  std::string iconList;
  // The icon count is independent of the page count, so a test can build a scene where the two
  // disagree.
  for (int i = 0; i < icons; ++i)
    iconList += std::string(i ? "," : "") + R"({"name": "Icon )" + std::to_string(i) +
                R"(", "components": [{"type": "UIRect"}, {"type": "UIImage", "sprite": "page_dot.svg"}]})";
  // The horizontal form of this text is searched for and replaced, by its exact length, in the
  // misconfiguration test; keep the two in step.
  const std::string axes = vertical ? R"("horizontal": false, "vertical": true)" : R"("horizontal": true, "vertical": false)";
  // Prev, Next and Icons are siblings of the pager, hence the "../" paths, while the content is
  // its child. Inertia is off, so the scroll view adds no coasting of its own to the pager's glide
  // after a release.
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIRect"}], "children": [
    {"name": "Pager", "components": [
      {"type": "UIRect", "anchoredPosition": [0, 0], "sizeDelta": [800, 300]},
      {"type": "UIImage", "color": [0, 0, 0, 0.2]},
      {"type": "UIScrollView", "content": "Pages", "inertia": false, )" + axes + R"(},
      {"type": "ScrollSnapRect", "prevButton": "../Prev", "nextButton": "../Next", "pageSelectionIcons": "../Icons",
       "unselectedPage": "page_dot.svg", "selectedPage": "page_dot_selected.svg"}],
     "children": [{"name": "Pages", "components": [{"type": "UIRect", "sizeDelta": [800, 300]}], "children": [)" +
         pageList + R"(]}]},
    {"name": "Prev", "components": [{"type": "UIRect", "anchoredPosition": [-500, 0]}, {"type": "UIImage"}, {"type": "UIButton"}]},
    {"name": "Next", "components": [{"type": "UIRect", "anchoredPosition": [500, 0]}, {"type": "UIImage"}, {"type": "UIButton"}]},
    {"name": "Icons", "components": [{"type": "UIRect", "anchoredPosition": [0, -250]}], "children": [)" +
         iconList + R"(]}]}]})";
}

class ScrollSnapRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameStatics();
    // Must come before a scene is loaded, because the scene text names the game's ScrollSnapRect
    // type.
    registerGameComponents();
  }
  void TearDown() override { resetGameStatics(); }

  void load(int pages, int icons, bool vertical = false) {
    ASSERT_TRUE(engine->loadSceneFromText("Pager", pagerScene(pages, icons, vertical), "pager.json"))
        << engine->lastSceneError();
    // One frame lets the pager start up; the tests read its layout and start page right after
    // this.
    engine.frames(1);
  }
  // Looked up afresh on each call, so it stays right after a second scene is loaded. Needs a
  // loaded pager scene, as the result is dereferenced unchecked.
  ScrollSnapRect& pager() { return *engine->find("Canvas/Pager")->getComponent<ScrollSnapRect>(); }
  float contentX() { return engine->find("Canvas/Pager/Pages")->getComponent<UIRect>()->anchoredPosition.x; }
  /// Hidden objects too ("Canvas/…").
  GameObject& object(const std::string& path) { return *engine->find("Canvas")->findPath(path.substr(7)); }
  bool shown(const char* path) { return object(path).activeSelf(); }
  // Has to outlast the longest glide tested, which is three pages, or 2400 units.
  void settle() { engine.frames(120); }
  /// Drags from the pager's centre by dx over `frames` frames, then lets go.
  void drag(float dx, int frames) {
    const Vec2 start{640.0f, 360.0f};
    engine->input().pressPointer(start);
    engine.frames(1);
    // Counting from 1 to `frames` puts the last move exactly at dx, so the release adds no jump.
    // drag(-500, 40) moves 12.5 a frame and ends at x = 140.
    for (int i = 1; i <= frames; ++i) {
      engine->input().movePointer(start + Vec2(dx * static_cast<float>(i) / static_cast<float>(frames), 0.0f));
      engine.frames(1);
    }
    engine->input().releasePointer(start + Vec2(dx, 0.0f));
    engine.frames(1);
  }
  std::string iconSprite(int i) {
    return engine->find("Canvas/Icons/Icon " + std::to_string(i))->getComponent<UIImage>()->sprite;
  }

  // GoogleTest makes a new fixture for each test, so each gets its own engine; it is built before
  // SetUp and outlives TearDown.
  testing::HeadlessEngine engine;
};

TEST_F(ScrollSnapRectTest, LaysFourPagesOfEightHundredSideBySide) {
  load(4, 4);
  UIRect& content = *engine->find("Canvas/Pager/Pages")->getComponent<UIRect>();
  EXPECT_FLOAT_EQ(content.sizeDelta.x, 3200.0f);
  // Pages are centred on the content: page i sits at (i - 1.5) * 800. The content moves the
  // opposite way to show a page, so its resting position is the negated value.
  const float pageX[] = {-1200.0f, -400.0f, 400.0f, 1200.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(engine->find("Canvas/Pager/Pages/Page " + std::to_string(i))->getComponent<UIRect>()->anchoredPosition.x,
                    pageX[i]);
    EXPECT_FLOAT_EQ(pager().pagePositions()[static_cast<std::size_t>(i)].x, -pageX[i]);
  }
  // Page 0 shows at once, in the middle of the view.
  EXPECT_FLOAT_EQ(contentX(), 1200.0f);
  EXPECT_NEAR(engine->find("Canvas/Pager/Pages/Page 0")->getComponent<UIRect>()->screenRect().center().x, 640.0f, 0.5f);
}

TEST_F(ScrollSnapRectTest, ButtonsStepAndHideAtTheEnds) {
  load(4, 4);
  EXPECT_FALSE(shown("Canvas/Prev"));
  EXPECT_TRUE(shown("Canvas/Next"));  // as the scene has it until the first step
  for (int page = 1; page <= 3; ++page) {
    object("Canvas/Next").getComponent<UIButton>()->click();
    EXPECT_EQ(pager().currentPage(), page);
    EXPECT_TRUE(pager().gliding());
    settle();
    EXPECT_FALSE(pager().gliding());
    EXPECT_FLOAT_EQ(contentX(), pager().pagePositions()[static_cast<std::size_t>(page)].x);
    EXPECT_EQ(iconSprite(page), "page_dot_selected.svg");
    EXPECT_EQ(iconSprite(page - 1), "page_dot.svg");
  }
  EXPECT_FALSE(shown("Canvas/Next"));
  EXPECT_TRUE(shown("Canvas/Prev"));
  pager().NextScreen();  // clamped: stays on the last page
  EXPECT_EQ(pager().currentPage(), 3);
  // No settling between clicks: each steps from the current page index, not from where the content
  // has got to, so three quick clicks go 3, 2, 1, 0.
  for (int page = 2; page >= 0; --page) object("Canvas/Prev").getComponent<UIButton>()->click();
  settle();
  EXPECT_EQ(pager().currentPage(), 0);
  EXPECT_FALSE(shown("Canvas/Prev"));
  EXPECT_TRUE(shown("Canvas/Next"));
}

TEST_F(ScrollSnapRectTest, StepsOnFromTheLevelLastPlayed) {
  struct Case {
    int lastLevel;
    int steps;
  };
  // Neighbouring rows pin the edges of the ranges: 6 and 7, 12 and 13, 36 and 37, 111 and 112, 118
  // and 119, 124 and 125.
  const Case cases[] = {{0, 0},   {1, 0},   {6, 0},   {7, 1},   {12, 1},  {13, 0},  {19, 1},  {36, 1},
                        {37, 0},  {111, 0}, {112, 2}, {118, 2}, {119, 3}, {124, 3}, {125, 0}, {150, 0},
                        {212, 2}, {218, 2}, {219, 3}, {224, 3}};
  for (const Case& c : cases) EXPECT_EQ(ScrollSnapRect::startUpSteps(c.lastLevel), c.steps) << c.lastLevel;

  // The desert panel after level 220: three pages on, gliding there; no next page to offer.
  Global::world = "D";
  // Set before load(), which already runs the frame that picks the start page. 220 lies between
  // the 219 and 224 rows, hence three steps.
  Global::currentLevel = 220;
  load(4, 4);
  EXPECT_EQ(pager().currentPage(), 3);
  EXPECT_TRUE(pager().gliding());
  settle();
  EXPECT_FLOAT_EQ(contentX(), -1200.0f);
  EXPECT_FALSE(shown("Canvas/Next"));
  EXPECT_TRUE(shown("Canvas/Prev"));
  EXPECT_EQ(iconSprite(3), "page_dot_selected.svg");
}

TEST_F(ScrollSnapRectTest, SnowPanelOfTwoPagesHidesNextAfterOneStep) {
  // A char, not "S": assigning a one-letter literal here trips GCC 12's -Wrestrict at -O3 inside
  // std::string, where nothing overlaps (GCC bug 105329).
  Global::world = 'S';
  Global::currentLevel = 31;
  load(2, 2);
  // The single step already ends on the last of two pages, so Next must go.
  EXPECT_EQ(pager().currentPage(), 1);
  EXPECT_FALSE(shown("Canvas/Next"));
}

TEST_F(ScrollSnapRectTest, SlowOrShortDragsSettleOnTheNearestPageAndAFlickMovesOne) {
  load(4, 4);
  drag(-500.0f, 40);  // slow: past half a page, so the next page is nearest
  settle();
  EXPECT_EQ(pager().currentPage(), 1);
  drag(-300.0f, 40);  // slow and short: back where it was
  settle();
  EXPECT_EQ(pager().currentPage(), 1);
  drag(-80.0f, 3);  // quick but shorter than the flick distance
  settle();
  EXPECT_EQ(pager().currentPage(), 1);
  // This moves 50 a frame against 12.5 for the slow drag. Its 250 is under half a page (400), so
  // settling on the nearest page would have stayed on page 1.
  drag(-250.0f, 5);  // a flick: exactly one page on, though the nearest page is this one
  EXPECT_EQ(pager().currentPage(), 2);
  settle();
  EXPECT_FLOAT_EQ(contentX(), pager().pagePositions()[2].x);
  drag(250.0f, 5);  // and one back
  settle();
  EXPECT_EQ(pager().currentPage(), 1);
  drag(250.0f, 5);
  settle();
  drag(250.0f, 5);  // a flick before the first page stays on it
  settle();
  EXPECT_EQ(pager().currentPage(), 0);
  EXPECT_FLOAT_EQ(contentX(), pager().pagePositions()[0].x);
  EXPECT_FALSE(shown("Canvas/Prev"));
}

TEST_F(ScrollSnapRectTest, ADragStopsAGlide) {
  load(4, 4);
  pager().NextScreen();
  // Two frames get the glide under way without finishing it, so the drag below has something to
  // interrupt.
  engine.frames(2);
  ASSERT_TRUE(pager().gliding());
  engine->input().pressPointer({640.0f, 360.0f});
  engine.frames(1);
  engine->input().movePointer({600.0f, 360.0f});
  engine.frames(1);
  EXPECT_FALSE(pager().gliding());
  engine->input().releasePointer({600.0f, 360.0f});
  engine.frames(1);
  // Let go 40 off the press point, the content is between pages, so a new glide has to bring it to
  // rest.
  EXPECT_TRUE(pager().gliding());
}

TEST_F(ScrollSnapRectTest, MisconfigurationFallsBackWithAWarning) {
  load(3, 2, false);
  EXPECT_TRUE(engine->log().contains("Different count of pages and selection icons - will not show page selection"));
  pager().NextScreen();
  settle();
  // Icon 1 exists even with only two icons, so its plain sprite shows that the update was skipped,
  // not that the icon was missing.
  EXPECT_EQ(iconSprite(1), "page_dot.svg");  // icons left alone

  std::string scene = pagerScene(2, 2);
  // 37 is the length of the text being replaced; a different count would leave stray characters or
  // eat into the JSON after it.
  scene.replace(scene.find(R"("horizontal": true, "vertical": false)"), 37, R"("horizontal": true, "vertical": true)");
  ASSERT_TRUE(engine->loadSceneFromText("Pager", scene, "pager.json")) << engine->lastSceneError();
  engine.frames(1);
  EXPECT_TRUE(engine->log().contains("Confusing setting of horizontal/vertical direction. Default set to horizontal."));
  // Two pages of 800 rest at 400 and -400, so page 0 at x = 400 shows that the horizontal layout
  // was used.
  EXPECT_FLOAT_EQ(contentX(), 400.0f);
}

TEST_F(ScrollSnapRectTest, PagesAVerticalViewTopDown) {
  load(3, 3, true);
  UIRect& content = *engine->find("Canvas/Pager/Pages")->getComponent<UIRect>();
  // Three pages of 300 make 900. Y grows upwards, so page 0 is at 450 - 150 = 300 and the content
  // drops to -300 to show it.
  EXPECT_FLOAT_EQ(content.sizeDelta.y, 900.0f);
  EXPECT_FLOAT_EQ(engine->find("Canvas/Pager/Pages/Page 0")->getComponent<UIRect>()->anchoredPosition.y, 300.0f);
  EXPECT_FLOAT_EQ(engine->find("Canvas/Pager/Pages/Page 2")->getComponent<UIRect>()->anchoredPosition.y, -300.0f);
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, -300.0f);
}

}  // namespace
}  // namespace pelloran
