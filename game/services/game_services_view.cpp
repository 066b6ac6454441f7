/*
 * Builds one hidden canvas holding a card with three rows, and reuses those rows for whichever
 * screen the game service reports. The constructor makes the elements once; after that present()
 * is the entry point, showing or hiding the canvas and calling fill() only when the screen has
 * changed. fill() clears the rows and hands over to the achievements or the leaderboard filler,
 * and both write through setRow() and setBadge(). The close button only tells the service, so the
 * canvas disappears at the next present().
 */
#include "game/services/game_services_view.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/services/service_ui.h"
#include "game/text/game_services_texts.h"
#include "platform/gameservices/game_services.h"

namespace pelloran {

namespace {
constexpr int kScreenOrder = 1150;
// Rows tall enough for two lines in the tallest of the languages' fonts (Arabic's).
constexpr int kRows = 3;
// Centres 104 apart with rows 96 high leave a gap of 8 between neighbours.
constexpr float kRowGap = 104.0f;
constexpr float kRowHeight = 96.0f;
// A name sits in the middle of its row, or above its detail line when it has one.
constexpr float kNameLift = 20.0f;

// Compares before it writes, so present() can call it repeatedly and setActive() runs only on a
// real change. An empty reference is skipped.
void setShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

void setLabel(const Ref<UILabel>& label, const std::string& text) {
  if (UILabel* l = label.get()) l->setText(text);
}

// Also makes the badge visible, because fill() hides it first; a row that never gets this call
// shows no badge.
void setBadge(const Ref<GameObject>& badge, bool filled) {
  setShown(badge, true);
  if (UIImage* image = badge ? badge->getComponent<UIImage>() : nullptr)
    image->sprite = filled ? "star_filled.svg" : "star_empty.svg";
}

// What the player reads for an identifier of the service: its text, or the identifier itself
// for one the game has no text for.
std::string shownName(const std::optional<std::string_view>& text, const std::string& id) {
  return text ? std::string(*text) : id;
}
}  // namespace

GameServicesView::GameServicesView(GameObject& parent, GameServices& gameServices, CatalogueLanguage shownLanguage)
    : services(gameServices), language(shownLanguage) {
  GameObject& root = service_ui::canvas(parent, "Game services", kScreenOrder);
  GameObject& shade = service_ui::fill(root, "Shade", service_ui::kShade);
  GameObject& card = service_ui::block(shade, "Card", Vec2(0.0f), Vec2(820.0f, 600.0f), service_ui::kWhite, "panel.svg");
  title = &service_ui::label(card, "Title", Vec2(0.0f, 220.0f), Vec2(700.0f, 100.0f), "", 44, service_ui::kInk);
  for (int i = 0; i < kRows; ++i) addRow(card, i);
  // The listener keeps a pointer to this view, so the view must neither move nor be destroyed
  // while the button can still be clicked.
  service_ui::button(card, "Close", Vec2(0.0f, -240.0f), Vec2(260.0f, 70.0f), std::string(closeScreenText(language)),
                     [this] { services.closeScreen(); });
  screen = &root;
  root.setActive(false);
}

void GameServicesView::addRow(GameObject& card, int index) {
  // Rows 0, 1 and 2 land at y = 110, 6 and -98. The last one ends at -98 - 48 = -146, clear of the
  // close button, whose top edge is at -240 + 35 = -205.
  const float y = 110.0f - kRowGap * static_cast<float>(index);
  GameObject& back = service_ui::block(card, "Row " + std::to_string(index + 1), Vec2(0.0f, y),
                                       Vec2(680.0f, kRowHeight), Color{0.93f, 0.86f, 0.72f, 1.0f});
  Row row;
  row.back = &back;
  row.badge = &service_ui::block(back, "Badge", Vec2(-305.0f, 0.0f), Vec2(52.0f, 52.0f), service_ui::kWhite,
                                 "star_empty.svg");
  row.name = &service_ui::label(back, "Name", Vec2(-55.0f, 0.0f), Vec2(430.0f, 56.0f), "", 26, service_ui::kInk,
                                TextAlignment::MiddleLeft);
  row.detail = &service_ui::label(back, "Detail", Vec2(-55.0f, -26.0f), Vec2(430.0f, 40.0f), "", 18,
                                  service_ui::kAccent, TextAlignment::MiddleLeft);
  row.value = &service_ui::label(back, "Value", Vec2(245.0f, 0.0f), Vec2(170.0f, 60.0f), "", 22, service_ui::kInk,
                                 TextAlignment::MiddleRight);
  // Read from the right, a row starts with its badge and name on the right.
  if (readsRightToLeft(language))
    for (GameObject* element : {row.badge.get(), &row.name->gameObject(), &row.detail->gameObject(),
                                &row.value->gameObject()})
      service_ui::mirror(*element);
  // Pushed in index order, so rows[0] is the top row; the fillers count on that.
  rows.push_back(row);
}

void GameServicesView::present() {
  const GameServices::Screen shown = services.screen();
  setShown(screen, shown != GameServices::Screen::None);
  if (shown == GameServices::Screen::None) {
    // Forgetting the filled screen here makes the next opening read the records again, even if it
    // is the same screen as before.
    filledFor = 0;
    return;
  }
  // While one screen stays open its labels are left alone, so a record that changes meanwhile
  // shows up only after closing and reopening.
  if (filledFor == static_cast<int>(shown)) return;
  filledFor = static_cast<int>(shown);
  fill();
}

void GameServicesView::setRow(const Row& row, const std::string& name, const std::string& detail,
                              const std::string& value) const {
  setShown(row.back, true);
  setLabel(row.name, name);
  setLabel(row.detail, detail);
  setLabel(row.value, value);
  // With a detail line the name moves up to y = 20, over the detail at -26; without one it returns
  // to 0. Both cases must be written, since the same row serves both screens.
  if (UIRect* rect = row.name ? row.name->gameObject().getComponent<UIRect>() : nullptr)
    rect->anchoredPosition.y = detail.empty() ? 0.0f : kNameLift;
}

void GameServicesView::fill() {
  // A row stays hidden unless the screen has a line for it.
  for (const Row& row : rows) {
    setShown(row.back, false);
    // The badge is hidden apart from its row because setRow() shows only the row, and two of the
    // leaderboard's rows have no badge.
    setShown(row.badge, false);
  }
  if (services.screen() == GameServices::Screen::Achievements)
    fillAchievements();
  else
    fillLeaderboard();
}

void GameServicesView::fillAchievements() {
  setLabel(title, std::string(achievementsTitleText(language)));
  const std::vector<AchievementRecord> list = services.achievements();
  // Stops at the shorter of the two lists: with five achievements the first three are shown, with
  // one the other two rows stay hidden.
  for (std::size_t i = 0; i < list.size() && i < rows.size(); ++i) {
    const AchievementRecord& achievement = list[i];
    // An achievement without a description passes an empty detail, which also centres its name in
    // the row.
    setRow(rows[i], shownName(achievementNameText(language, achievement.name), achievement.name),
           achievementDescriptionText(language, achievement.name).value_or(""),
           std::string(achievement.unlocked ? unlockedText(language) : lockedText(language)));
    setBadge(rows[i].badge, achievement.unlocked);
  }
}

void GameServicesView::fillLeaderboard() {
  const LeaderboardRecord board = services.leaderboard(services.screenLeaderboard());
  setLabel(title, leaderboardTitleText(language, shownName(leaderboardNameText(language, board.name), board.name)));
  // The fixed indices 0 to 2 need kRows to be at least 3.
  setRow(rows[0], std::string(yourRankText(language)), "", std::to_string(board.best));
  setRow(rows[1], std::string(latestScoreText(language)), "", std::to_string(board.latest));
  setRow(rows[2], std::string(scoresSentText(language)), "", std::to_string(board.submissions));
  setBadge(rows[0].badge, true);
}

}  // namespace pelloran
