#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_pointer.h"

namespace pelloran {

class UIImage;
class UIRect;
class UIScrollView;

/// Turns the scroll view on its object into a pager: the content's children are pages one view
/// wide (or high); after a drag the content glides to the nearest page, a quick flick moves one
/// page, next / previous buttons step, and page icons mark the current page. When its scene
/// starts it also steps on from the level last played.
class ScrollSnapRect : public Component, public UIDragListener {
 public:
  static void reflect(TypeInfo& type);

  int startingPage = 0;
  float fastSwipeThresholdTime = 0.3f;
  int fastSwipeThresholdDistance = 100;
  float decelerationRate = 10.0f;
  Ref<GameObject> prevButton;
  Ref<GameObject> nextButton;
  /// Page-icon sprites (files under art/); both set: icons are used.
  std::string unselectedPage;
  std::string selectedPage;
  /// Parent of the page icons, one child per page in page order.
  Ref<GameObject> pageSelectionIcons;

  void NextScreen();
  void PreviousScreen();
  /// Shows page `page` at once (clamped).
  void SetPage(int page);
  /// Glides to page `page` (clamped).
  void LerpToPage(int page);
  /// The page nearest the content's position; the current page when there are none.
  int GetNearestPage() const;
  void SetPagePositions();
  void InitPageSelection();
  void SetPageSelection(int page);

  int currentPage() const { return _currentPage; }
  int pageCount() const { return _pageCount; }
  bool gliding() const { return _lerp; }
  /// The content position that shows each page.
  const std::vector<Vec2>& pagePositions() const { return _pagePositions; }

  /// The pages the start-up steps over after the level last played.
  static int startUpSteps(int lastLevel);

  void start() override;
  void update() override;
  void onBeginDrag(const UIPointerEvent& event) override;
  void onDrag(const UIPointerEvent& event) override;
  void onEndDrag(const UIPointerEvent& event) override;

 private:
  Vec2 contentPosition() const;
  void setContentPosition(Vec2 position);
  int clampPage(int page) const;
  void showButton(const Ref<GameObject>& button, bool shown);
  void showStepButtons();

  int _fastSwipeThresholdMaxLimit = 0;
  Ref<UIScrollView> _scrollRectComponent;
  Ref<UIRect> _scrollRectRect;
  Ref<UIRect> _container;
  bool _horizontal = true;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _lerp = false;
  Vec2 _lerpTo{0.0f};
  std::vector<Vec2> _pagePositions;
  bool _dragging = false;
  float _timeStamp = 0.0f;
  Vec2 _startPosition{0.0f};
  bool _showPageSelection = false;
  int _previousPageSelectionIndex = -1;
  std::vector<Ref<UIImage>> _pageSelectionImages;
};

}  // namespace pelloran
