/*
 * Turns a scroll view into a pager: children of the container are laid out one view apart, and the
 * content glides to a page after a button press or a drag. start() has to find the container, page
 * count and direction before it computes page positions, since the later steps build on them.
 * _currentPage changes as soon as a glide is requested, while update() moves the content over the
 * following frames. A drag cancels the glide and requests a new one when it ends.
 */
#include "game/menus/scroll_snap_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_view.h"
#include "game/core/global.h"

namespace pelloran {

namespace {

// Squared, so a glide counts as arrived once less than half a unit is left.
constexpr float kArrivedSquaredDistance = 0.25f;

float squaredDistance(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

void ScrollSnapRect::reflect(TypeInfo& type) {
  Reflector<ScrollSnapRect>(type, "ScrollSnapRect")
      .field("startingPage", &ScrollSnapRect::startingPage)
      .field("fastSwipeThresholdTime", &ScrollSnapRect::fastSwipeThresholdTime)
      .field("fastSwipeThresholdDistance", &ScrollSnapRect::fastSwipeThresholdDistance)
      .field("decelerationRate", &ScrollSnapRect::decelerationRate)
      .field("prevButton", &ScrollSnapRect::prevButton)
      .field("nextButton", &ScrollSnapRect::nextButton)
      .field("unselectedPage", &ScrollSnapRect::unselectedPage)
      .field("selectedPage", &ScrollSnapRect::selectedPage)
      .field("pageSelectionIcons", &ScrollSnapRect::pageSelectionIcons)
      .operation("NextScreen", &ScrollSnapRect::NextScreen)
      .operation("PreviousScreen", &ScrollSnapRect::PreviousScreen);
}

// Pages to advance from startingPage for the given level. The ranges include both ends: level 20
// gives 1, 115 gives 2, 120 gives 3, and a level outside them, such as 5, gives 0.
int ScrollSnapRect::startUpSteps(int lastLevel) {
  const auto within = [lastLevel](int from, int to) { return lastLevel >= from && lastLevel <= to; };
  if (within(7, 12) || within(19, 24) || within(31, 36)) return 1;
  if (within(112, 118) || within(212, 218)) return 2;
  if (within(119, 124) || within(219, 224)) return 3;
  return 0;
}

void ScrollSnapRect::start() {
  showButton(prevButton, false);
  UIScrollView* view = gameObject().getComponent<UIScrollView>();
  if (!view) {
    engine().log().line("ERROR: ScrollSnapRect on '" + gameObject().name() + "' needs a UIScrollView");
    return;
  }
  _scrollRectComponent = Ref<UIScrollView>(*view);
  if (UIRect* rect = gameObject().getComponent<UIRect>()) _scrollRectRect = Ref<UIRect>(*rect);
  _container = view->content;
  _pageCount = _container ? static_cast<int>(_container->gameObject().children().size()) : 0;
  if (view->horizontal == view->vertical) {
    engine().log().line("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    _horizontal = true;
  } else {
    _horizontal = view->horizontal;
  }
  _lerp = false;
  SetPagePositions();
  SetPage(startingPage);
  InitPageSelection();
  SetPageSelection(startingPage);
  if (GameObject* next = nextButton.get())
    if (UIButton* button = next->getComponent<UIButton>()) button->addClickListener([this] { NextScreen(); });
  if (GameObject* prev = prevButton.get())
    if (UIButton* button = prev->getComponent<UIButton>()) button->addClickListener([this] { PreviousScreen(); });
  // Each call advances _currentPage at once and merely replaces the glide's target, so three steps
  // make a single glide.
  for (int step = startUpSteps(Global::currentLevel); step > 0; --step) NextScreen();
}

void ScrollSnapRect::update() {
  if (!_lerp) return;
  // Share of the remaining distance covered this frame: a rate of 10 over 0.02 seconds gives 0.2.
  // The cap at 1 keeps a long frame from overshooting the page.
  const float t = std::min(decelerationRate * engine().time().deltaTime, 1.0f);
  const Vec2 position = glm::mix(contentPosition(), _lerpTo, t);
  setContentPosition(position);
  if (squaredDistance(position, _lerpTo) < kArrivedSquaredDistance) {
    setContentPosition(_lerpTo);
    _lerp = false;
    // Clears leftover scroll speed, which could otherwise carry the content off the page it has
    // just reached.
    if (UIScrollView* view = _scrollRectComponent.get()) view->setVelocity(Vec2(0.0f));
  }
  if (_showPageSelection) SetPageSelection(GetNearestPage());
}

// Pages are centred on the container's middle, and the container moves the opposite way to show
// them. With a view 800 wide and three pages, total is 2400 and half is 400, so the pages sit at
// -800, 0 and 800 and the stored container positions are 800, 0 and -800. The vertical layout
// flips both signs.
void ScrollSnapRect::SetPagePositions() {
  UIRect* container = _container.get();
  if (!container) return;
  const Vec2 viewSize = _scrollRectRect ? _scrollRectRect->size() : UIRect::frameOf(gameObject()).size;
  const int width = static_cast<int>(_horizontal ? viewSize.x : viewSize.y);
  _fastSwipeThresholdMaxLimit = width;
  const int half = width / 2;
  const int total = width * _pageCount;
  const float axisPosition = static_cast<float>(total / 2);
  if (_horizontal) {
    container->sizeDelta.x = static_cast<float>(total);
    container->anchoredPosition = Vec2(axisPosition, 0.0f);
  } else {
    container->sizeDelta.y = static_cast<float>(total);
    container->anchoredPosition = Vec2(0.0f, axisPosition);
  }
  _pagePositions.clear();
  int index = 0;
  for (const auto& page : container->gameObject().children()) {
    const int offset = half - total / 2 + index * width;
    const Vec2 pagePosition = _horizontal ? Vec2(static_cast<float>(offset), 0.0f) : Vec2(0.0f, static_cast<float>(-offset));
    if (UIRect* rect = page->getComponent<UIRect>()) rect->anchoredPosition = pagePosition;
    _pagePositions.push_back(-pagePosition);
    ++index;
  }
}

// The inner max keeps the upper bound at 0 when there are no pages, since std::clamp needs its
// bounds in order.
int ScrollSnapRect::clampPage(int page) const { return std::clamp(page, 0, std::max(_pageCount - 1, 0)); }

void ScrollSnapRect::SetPage(int page) {
  if (_pagePositions.empty()) return;
  page = clampPage(page);
  setContentPosition(_pagePositions[static_cast<std::size_t>(page)]);
  _currentPage = page;
}

void ScrollSnapRect::LerpToPage(int page) {
  if (_pagePositions.empty()) return;
  page = clampPage(page);
  _lerpTo = _pagePositions[static_cast<std::size_t>(page)];
  _lerp = true;
  _currentPage = page;
}

// The strict comparison gives a tie to the lower page: with positions 800, 0 and -800, content at
// 400 yields page 0, while 300 yields page 1.
int ScrollSnapRect::GetNearestPage() const {
  if (_pagePositions.empty()) return _currentPage;
  const Vec2 position = contentPosition();
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(_pagePositions.size()); ++i)
    if (squaredDistance(_pagePositions[static_cast<std::size_t>(i)], position) <
        squaredDistance(_pagePositions[static_cast<std::size_t>(nearest)], position))
      nearest = i;
  return nearest;
}

void ScrollSnapRect::NextScreen() {
  LerpToPage(_currentPage + 1);
  showStepButtons();
}

void ScrollSnapRect::PreviousScreen() {
  LerpToPage(_currentPage - 1);
  showStepButtons();
}

// The next button hides on the last page the scene gives, whatever the world: a fixed page
// limit would strand a player on a world with more pages.
void ScrollSnapRect::showStepButtons() {
  showButton(prevButton, _currentPage > 0);
  showButton(nextButton, _currentPage < _pageCount - 1);
}

// Stops a running glide so it does not pull against the drag. Clearing _dragging makes the first
// onDrag() record the time and position from which the swipe is measured.
void ScrollSnapRect::onBeginDrag(const UIPointerEvent&) {
  _lerp = false;
  _dragging = false;
}

void ScrollSnapRect::onDrag(const UIPointerEvent&) {
  if (!_dragging) {
    _dragging = true;
    _timeStamp = engine().time().unscaledTime;
    _startPosition = contentPosition();
  } else if (_showPageSelection) {
    SetPageSelection(GetNearestPage());
  }
}

void ScrollSnapRect::onEndDrag(const UIPointerEvent&) {
  const Vec2 position = contentPosition();
  // Positive means towards the next page on both axes: a later page needs a smaller x but a larger
  // y.
  const float moved = _horizontal ? _startPosition.x - position.x : position.y - _startPosition.y;
  const float distance = std::abs(moved);
  // A fast swipe turns one page even if the old page is still the nearest. With a distance
  // threshold of 100 and a view 800 wide, a quick move of 150 qualifies, while 50 or 900 falls
  // back to the nearest page.
  const bool fast = engine().time().unscaledTime - _timeStamp < fastSwipeThresholdTime &&
                    distance > static_cast<float>(fastSwipeThresholdDistance) &&
                    distance < static_cast<float>(_fastSwipeThresholdMaxLimit);
  if (fast && moved > 0.0f) NextScreen();
  else if (fast) PreviousScreen();
  else {
    LerpToPage(GetNearestPage());
    showStepButtons();
  }
  _dragging = false;
}

// Icons take part only when both sprite names are set and there is exactly one icon per page;
// otherwise paging goes on without them.
void ScrollSnapRect::InitPageSelection() {
  _showPageSelection = !unselectedPage.empty() && !selectedPage.empty();
  if (!_showPageSelection) return;
  GameObject* icons = pageSelectionIcons.get();
  if (!icons || static_cast<int>(icons->children().size()) != _pageCount) {
    engine().log().line("Different count of pages and selection icons - will not show page selection");
    _showPageSelection = false;
    return;
  }
  _previousPageSelectionIndex = -1;
  _pageSelectionImages.clear();
  int index = 0;
  for (const auto& icon : icons->children()) {
    UIImage* image = icon->getComponent<UIImage>();
    if (!image)
      engine().log().line("Page selection icon at position " + std::to_string(index) + " is missing Image component");
    // An empty reference holds the place of an icon without an image, so later icons keep their
    // page's index.
    _pageSelectionImages.push_back(image ? Ref<UIImage>(*image) : Ref<UIImage>());
    ++index;
  }
}

// Runs repeatedly during glides and drags, so an unchanged page returns early. The previous index
// starts at -1, which mark() ignores.
void ScrollSnapRect::SetPageSelection(int page) {
  if (!_showPageSelection || page == _previousPageSelectionIndex) return;
  const auto mark = [this](int index, const std::string& sprite) {
    if (index < 0 || index >= static_cast<int>(_pageSelectionImages.size())) return;
    if (UIImage* image = _pageSelectionImages[static_cast<std::size_t>(index)].get()) {
      image->sprite = sprite;
      image->setNativeSize();
    }
  };
  mark(_previousPageSelectionIndex, unselectedPage);
  mark(page, selectedPage);
  _previousPageSelectionIndex = page;
}

Vec2 ScrollSnapRect::contentPosition() const {
  const UIRect* container = _container.get();
  return container ? container->anchoredPosition : Vec2(0.0f);
}

void ScrollSnapRect::setContentPosition(Vec2 position) {
  if (UIRect* container = _container.get()) container->anchoredPosition = position;
}

void ScrollSnapRect::showButton(const Ref<GameObject>& button, bool shown) {
  if (GameObject* object = button.get()) object->setActive(shown);
}

}  // namespace pelloran
