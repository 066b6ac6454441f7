/*
 * Backs the share, rate and privacy buttons of a menu. awake copies the share texts from the game
 * settings once, while the rate and privacy links are read from the settings at each click.
 * Sharing runs as a routine, so the notice can stay up for a while without holding up the frame.
 */
#include "game/menus/share_and_rate.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/ui/ui_label.h"
#include "game/menus/game_links.h"

namespace pelloran {

namespace {

constexpr const char* kTitle = "Pelloran";
constexpr float kNoticeSeconds = 2.0f;

}  // namespace

void ShareAndRate::reflect(TypeInfo& type) {
  Reflector<ShareAndRate>(type, "ShareAndRate")
      .field("copiedNotice", &ShareAndRate::copiedNotice)
      .field("copiedText", &ShareAndRate::copiedText)
      .operation("OnAndroidTextSharingClick", &ShareAndRate::OnAndroidTextSharingClick)
      .operation("OniOSTextSharingClick", &ShareAndRate::OniOSTextSharingClick)
      .operation("RateUs", &ShareAndRate::RateUs)
      .operation("showPrivacy", &ShareAndRate::showPrivacy);
}

void ShareAndRate::awake() {
  const GameSettings settings = gameSettings(engine());
  subject = kTitle;
  body = settings.storeWebPage;
  shareMessage = settings.shareMessage;
}

void ShareAndRate::OnAndroidTextSharingClick() { startRoutine(ShareAndroidText()); }

Routine ShareAndRate::ShareAndroidText() {
  co_await endOfFrame();
  // A failed share ends here, so neither the counter nor the notice changes.
  if (!shareText(engine(), shareMessage)) co_return;
  // Numbers this share so the routine can tell later whether it is still the latest. With shares
  // at 0 s and 1.5 s, the first wakes at 2 s, finds 1 against 2 and leaves the notice up; the
  // second hides it at 3.5 s.
  const int share = ++shares;
  if (UILabel* label = copiedText.get()) label->setText(shareMessage);
  if (GameObject* notice = copiedNotice.get()) notice->setActive(true);
  co_await waitSeconds(kNoticeSeconds);
  // A later share keeps the notice up for its own full time.
  if (GameObject* notice = copiedNotice.get(); notice && share == shares) notice->setActive(false);
}

void ShareAndRate::RateUs() { openLink(engine(), gameSettings(engine()).storePage); }

void ShareAndRate::showPrivacy() { openLink(engine(), gameSettings(engine()).privacyPage); }

}  // namespace pelloran
