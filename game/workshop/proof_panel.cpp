/*
 * Draws a level's proof on the workshop's panel by looking up its scene objects by path at each
 * call and setting their icons, texts and buttons. An object or component that is not found is
 * passed over, so a changed path shows as a figure that no longer updates, not as an error. The
 * full redraw leaves the state's icon completely filled, and the spin then changes just that fill.
 */
#include "game/workshop/proof_panel.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

namespace pelloran {
namespace {

/// A state's icon, in the order of LevelProof::State.
constexpr const char* kStateIcons[] = {"ring.svg", "button_ok.svg", "button_close.svg", "proof_moves.svg", "lock.svg"};
// The icon is picked by the state's number, so the table must grow and be reordered together with
// the enum; this checks the length but not the order.
static_assert(std::size(kStateIcons) == static_cast<std::size_t>(LevelProof::State::Failed) + 1);
constexpr const char* kStars[] = {"Canvas/Proof/Figures/Star1", "Canvas/Proof/Figures/Star2", "Canvas/Proof/Figures/Star3"};

UIImage* imageAt(Engine& engine, const char* path) {
  GameObject* object = engine.find(path);
  return object ? object->getComponent<UIImage>() : nullptr;
}

void setLabel(Engine& engine, const char* path, const std::string& text) {
  if (GameObject* object = engine.find(path))
    if (UILabel* label = object->getComponent<UILabel>()) label->setText(text);
}

/// A hidden object is not found by a search for shown ones: walked to from its shown parent.
GameObject* shownOrHidden(Engine& engine, std::string_view path) {
  const std::size_t slash = path.rfind('/');
  GameObject* parent = engine.find(path.substr(0, slash));
  if (parent == nullptr) return nullptr;
  for (const auto& child : parent->children())
    if (child->name() == path.substr(slash + 1)) return child.get();
  return nullptr;
}

}  // namespace

void showProofOnPanel(Engine& engine, const LevelProof& proof) {
  if (UIImage* state = imageAt(engine, "Canvas/Proof/State")) {
    state->sprite = kStateIcons[static_cast<int>(proof.state)];
    state->filled = proof.state == LevelProof::State::Proving;
    state->setFillAmount(1.0f);
  }
  const bool proven = proof.proven();
  // Shown before the texts and stars below it are set, because the searches for those would not
  // find them under a hidden parent.
  if (GameObject* figures = shownOrHidden(engine, "Canvas/Proof/Figures")) figures->setActive(proven);
  setLabel(engine, "Canvas/Proof/Figures/Balls", std::to_string(proof.ballsUsed) + "/" + std::to_string(proof.balls));
  // With 2 stars the loop fills indexes 0 and 1 and leaves the third empty.
  const int stars = proof.threeStarsReachable() ? 3 : proof.stars;
  for (int i = 0; i < 3; ++i)
    if (UIImage* star = imageAt(engine, kStars[i])) star->sprite = i < stars ? "star_filled.svg" : "star_empty.svg";
  setLabel(engine, "Canvas/Proof/Figures/Clears",
           proof.clearShare < 0.0f ? std::string() : std::to_string(std::lround(proof.clearShare)) + "%");
  for (const char* path : {"Canvas/Watch", "Canvas/Share"})
    if (GameObject* button = engine.find(path))
      if (UIButton* b = button->getComponent<UIButton>()) b->interactable = proven;
}

void spinProvingRing(Engine& engine, float seconds) {
  // The whole seconds are dropped, so the ring fills once a second: 2.25 seconds gives a quarter.
  if (UIImage* ring = imageAt(engine, "Canvas/Proof/State")) ring->setFillAmount(std::fmod(seconds, 1.0f));
}

}  // namespace pelloran
