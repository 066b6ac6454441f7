#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace pelloran {

class UILabel;

/// The menus' share, rate and privacy buttons. On a desktop, sharing puts the share message on
/// the clipboard and shows a small notice with what was copied; rating opens the game's store
/// page (its web page here) and the privacy button the privacy page.
class ShareAndRate : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The shared message's subject (the game's title) and text (its store page), from the
  /// settings.
  std::string subject;
  std::string body;
  /// Shown for a moment after a share; its label shows what was copied.
  Ref<GameObject> copiedNotice;
  Ref<UILabel> copiedText;

  void OnAndroidTextSharingClick();
  /// No sharing of its own on this platform.
  void OniOSTextSharingClick() {}
  void RateUs();
  void showPrivacy();

  void awake() override;

 private:
  Routine ShareAndroidText();

  std::string shareMessage;
  int shares = 0;
};

}  // namespace pelloran
