#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/comfort_settings.h"

namespace pelloran {

struct TypeInfo;
class UILabel;

/// The comfort settings panel of the main menu and of the pause panel: calmer effects, text
/// size and left-handed buttons, each a button that shows its value and changes it at once.
/// The stored choices are applied when its scene starts (before the first frame is drawn).
class ComfortPanel : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The panel, hidden until Open.
  Ref<GameObject> panel;
  /// What the panel stands in for while it is open (the menu's controls, the pause board).
  Ref<GameObject> covered;
  Ref<UILabel> title;
  Ref<UILabel> reduceEffectsName;
  Ref<UILabel> textSizeName;
  Ref<UILabel> leftHandedName;
  Ref<UILabel> reduceEffectsValue;
  Ref<UILabel> textSizeValue;
  Ref<UILabel> leftHandedValue;

  void start() override;
  void update() override;

  void Open();
  void Close();
  void ToggleReduceEffects();
  void NextTextSize();
  void ToggleLeftHanded();

  /// Whether the back key of this frame belongs to an open comfort panel (which closes on it),
  /// so the scene's own back-key handling leaves it alone.
  static bool takesBackKey(const Engine& engine);

 private:
  void change(void (*edit)(ComfortSettings&));
  void showValues();
  bool open() const;

  ComfortSettings settings;
  long closedOnFrame = -1;
};

}  // namespace pelloran
