#include "game/services/game_services_view.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "game/services/service_ui.h"
#include "platform/gameservices/game_services.h"

namespace pelloran {

namespace {
constexpr int kScreenOrder = 1150;
constexpr int kRows = 4;
constexpr float kRowGap = 80.0f;

void setShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

void setRow(const Ref<UILabel>& row, const std::string& text) {
  if (UILabel* label = row.get()) label->setText(text);
}
}  // namespace

GameServicesView::GameServicesView(GameObject& parent, GameServices& gameServices) : services(gameServices) {
  GameObject& root = service_ui::canvas(parent, "Game services", kScreenOrder);
  GameObject& shade = service_ui::fill(root, "Shade", service_ui::kShade);
  GameObject& card = service_ui::block(shade, "Card", Vec2(0.0f), Vec2(820.0f, 600.0f), service_ui::kWhite, "panel.svg");
  title = &service_ui::label(card, "Title", Vec2(0.0f, 220.0f), Vec2(700.0f, 70.0f), "", 44, service_ui::kInk);
  for (int i = 0; i < kRows; ++i) {
    const float y = 110.0f - kRowGap * static_cast<float>(i);
    service_ui::block(card, "Row back", Vec2(0.0f, y), Vec2(680.0f, 66.0f), Color{0.93f, 0.86f, 0.72f, 1.0f});
    badges.emplace_back(&service_ui::block(card, "Badge", Vec2(-290.0f, y), Vec2(52.0f, 52.0f), service_ui::kWhite,
                                           "star_empty.svg"));
    rows.emplace_back(&service_ui::label(card, "Row", Vec2(30.0f, y), Vec2(560.0f, 60.0f), "", 28, service_ui::kInk,
                                         TextAlignment::MiddleLeft));
  }
  service_ui::button(card, "Close", Vec2(0.0f, -240.0f), Vec2(220.0f, 70.0f), "OK", [this] { services.closeScreen(); });
  screen = &root;
  root.setActive(false);
}

void GameServicesView::present() {
  const GameServices::Screen shown = services.screen();
  setShown(screen, shown != GameServices::Screen::None);
  if (shown == GameServices::Screen::None) {
    filledFor = 0;
    return;
  }
  if (filledFor == static_cast<int>(shown)) return;
  filledFor = static_cast<int>(shown);
  fill();
}

void GameServicesView::fill() {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    setRow(rows[i], "");
    setShown(badges[i], false);
  }
  if (services.screen() == GameServices::Screen::Achievements) {
    if (UILabel* t = title.get()) t->setText("Achievements");
    const std::vector<AchievementRecord> list = services.achievements();
    for (std::size_t i = 0; i < list.size() && i < rows.size(); ++i) {
      setRow(rows[i], list[i].name + (list[i].unlocked ? "   unlocked" : "   locked"));
      setShown(badges[i], true);
      if (UIImage* badge = badges[i] ? badges[i]->getComponent<UIImage>() : nullptr)
        badge->sprite = list[i].unlocked ? "star_filled.svg" : "star_empty.svg";
    }
    return;
  }
  const LeaderboardRecord board = services.leaderboard(services.screenLeaderboard());
  if (UILabel* t = title.get()) t->setText("Leaderboard: " + board.name);
  setRow(rows[0], "1.  You   " + std::to_string(board.best));
  setRow(rows[1], "Latest score   " + std::to_string(board.latest));
  setRow(rows[2], "Scores sent   " + std::to_string(board.submissions));
  setShown(badges[0], true);
  if (UIImage* badge = badges[0] ? badges[0]->getComponent<UIImage>() : nullptr) badge->sprite = "star_filled.svg";
}

}  // namespace pelloran
