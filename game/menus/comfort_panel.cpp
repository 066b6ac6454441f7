/*
 * Shows the comfort settings and changes them at once. start reads the stored settings into
 * `settings`, applies them and fills the labels; after that the toggle buttons go through change,
 * which edits that copy, saves it, applies it and redraws the values. Open and Close swap `panel`
 * with `covered`, so one stands in for the other. Scenes with their own back-key handling ask
 * takesBackKey first, so that one key press does not act twice.
 */
#include "game/menus/comfort_panel.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/left_handed_layout.h"
#include "game/core/level_navigation.h"
#include "game/menus/click_sound.h"
#include "game/text/comfort_texts.h"
#include "platform/system_language.h"

namespace pelloran {

namespace {

void setLabel(const Ref<UILabel>& label, std::string_view text) {
  if (UILabel* l = label.get()) l->setText(std::string(text));
}

CatalogueLanguage languageOf(const Engine& engine) {
  return playerLanguage(engine.config().language);
}

void mirrorRect(const GameObject* object) {
  // A null object or one without a UIRect is skipped, so callers may pass a missing parent.
  if (UIRect* rect = object ? object->getComponent<UIRect>() : nullptr) rect->mirrorHorizontally();
}

// Right to left, an option reads from its name on the right to its value button on the left.
void mirrorRow(const Ref<UILabel>& name, const Ref<UILabel>& value) {
  if (const UILabel* n = name.get()) mirrorRect(&n->gameObject());
  // The value label sits inside its button, so the label's parent is mirrored to move the whole
  // button.
  if (const UILabel* v = value.get()) mirrorRect(v->gameObject().parent());
}

}  // namespace

void ComfortPanel::reflect(TypeInfo& type) {
  Reflector<ComfortPanel>(type, "ComfortPanel")
      .field("panel", &ComfortPanel::panel)
      .field("covered", &ComfortPanel::covered)
      .field("title", &ComfortPanel::title)
      .field("reduceEffectsName", &ComfortPanel::reduceEffectsName)
      .field("textSizeName", &ComfortPanel::textSizeName)
      .field("leftHandedName", &ComfortPanel::leftHandedName)
      .field("reduceEffectsValue", &ComfortPanel::reduceEffectsValue)
      .field("textSizeValue", &ComfortPanel::textSizeValue)
      .field("leftHandedValue", &ComfortPanel::leftHandedValue)
      .operation("Open", &ComfortPanel::Open)
      .operation("Close", &ComfortPanel::Close)
      .operation("ToggleReduceEffects", &ComfortPanel::ToggleReduceEffects)
      .operation("NextTextSize", &ComfortPanel::NextTextSize)
      .operation("ToggleLeftHanded", &ComfortPanel::ToggleLeftHanded);
}

void ComfortPanel::start() {
  settings = ComfortSettings::of(engine());
  settings.applyTo(engine());
  const CatalogueLanguage language = languageOf(engine());
  setLabel(title, settingsTitleText(language));
  setLabel(reduceEffectsName, reduceEffectsText(language));
  setLabel(textSizeName, textSizeText(language));
  setLabel(leftHandedName, leftHandedText(language));
  // Mirroring happens here once per scene start and not in showValues, which runs after each
  // change.
  if (readsRightToLeft(language)) {
    mirrorRow(reduceEffectsName, reduceEffectsValue);
    mirrorRow(textSizeName, textSizeValue);
    mirrorRow(leftHandedName, leftHandedValue);
  }
  showValues();
}

void ComfortPanel::update() {
  if (open() && engine().input().backKeyDown()) Close();
}

void ComfortPanel::Open() {
  playClick(engine());
  setShown(covered, false);
  setShown(panel, true);
}

void ComfortPanel::Close() {
  playClick(engine());
  setShown(panel, false);
  setShown(covered, true);
  // Kept for takesBackKey. If the panel closes on frame 120 and the scene's handler runs later in
  // that frame, open() is already false but the frame still matches, so the key stays taken; on
  // frame 121 it is free again.
  closedOnFrame = engine().time().frameCount;
}

void ComfortPanel::ToggleReduceEffects() {
  change([](ComfortSettings& s) { s.reduceEffects = !s.reduceEffects; });
}

void ComfortPanel::NextTextSize() {
  change([](ComfortSettings& s) { s.textSizePercent = nextTextSize(s.textSizePercent); });
}

void ComfortPanel::ToggleLeftHanded() {
  change([](ComfortSettings& s) { s.leftHanded = !s.leftHanded; });
  // Has to follow change, which flips settings.leftHanded; run earlier, it would lay the buttons
  // out for the old value.
  LeftHandedLayout::applyIn(engine(), settings.leftHanded);
}

bool ComfortPanel::takesBackKey(const Engine& engine) {
  // One open or just closed panel is enough, and a scene without a comfort panel leaves the key to
  // its own handler.
  for (const ComfortPanel* p : engine.findObjectsOfType<ComfortPanel>())
    if (p->open() || p->closedOnFrame == engine.time().frameCount) return true;
  return false;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture and work only on the
// settings they are given. The edit comes first because saving, applying and showing all read the
// edited copy.
void ComfortPanel::change(void (*edit)(ComfortSettings&)) {
  playClick(engine());
  edit(settings);
  settings.save(engine().store());
  settings.applyTo(engine());
  showValues();
}

void ComfortPanel::showValues() {
  const CatalogueLanguage language = languageOf(engine());
  setLabel(reduceEffectsValue, settings.reduceEffects ? onText(language) : offText(language));
  setLabel(textSizeValue, percentText(language, settings.textSizePercent));
  setLabel(leftHandedValue, settings.leftHanded ? onText(language) : offText(language));
}

bool ComfortPanel::open() const {
  const GameObject* p = panel.get();
  // An unset panel counts as closed, so update does nothing then.
  return p && p->activeSelf();
}

}  // namespace pelloran
