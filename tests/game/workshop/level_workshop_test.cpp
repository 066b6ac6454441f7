// The workshop scene through the headless engine: keys and the mouse build a level, undo and redo
// walk the edits, and a level played from the workshop comes back to it.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_manager.h"
#include "game/core/level_stars.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "game/workshop/level_workshop.h"
#include "tests/game/workshop/workshop_fixture.h"

namespace pelloran {
namespace {

class LevelWorkshopTest : public testing::WorkshopFixture {
 protected:
  /// The shown copies of the placed pieces, as the builder sees them.
  std::size_t shownPieces() {
    std::size_t shown = 0;
    if (GameObject* placed = engine->find("Placed"))
      for (const auto& child : placed->children()) shown += child->activeInHierarchy() && !child->isDestroying() ? 1 : 0;
    return shown;
  }
  Vec2 screenOf(Vec2 world) { return Vec2(Camera::main(*engine)->worldToScreenPoint(Vec3(world, 0.0f))); }
};

TEST_F(LevelWorkshopTest, KeysAloneBuildALevelFromNothing) {
  ASSERT_TRUE(level().pieces().empty());
  // A plank, lowered two steps and turned one; the next kind but one placed and copied.
  keys({EngineKey::Confirm, EngineKey::Down, EngineKey::Down, EngineKey::TurnLeft, EngineKey::NextPiece,
        EngineKey::NextPiece, EngineKey::Confirm, EngineKey::Duplicate});
  ASSERT_EQ(level().pieces().size(), 3u);
  const PlacedPiece& plank = level().pieces()[0];
  EXPECT_EQ(plank.kind, workshopPalette()[0].kind);
  EXPECT_FLOAT_EQ(plank.rotation, WorkshopLevel::kTurnStep);
  EXPECT_EQ(level().pieces()[1].kind, workshopPalette()[2].kind);
  EXPECT_EQ(level().pieces()[2].kind, level().pieces()[1].kind);
  EXPECT_FLOAT_EQ(level().pieces()[2].position.x - level().pieces()[1].position.x, 1.0f);
  EXPECT_FLOAT_EQ(level().pieces()[1].position.y - plank.position.y, 2.0f * WorkshopLevel::kGrid);
  EXPECT_EQ(level().selected(), 2);
  EXPECT_EQ(shownPieces(), 3u);
  // Delete takes the selected copy away.
  keys({EngineKey::Remove});
  EXPECT_EQ(level().pieces().size(), 2u);
  EXPECT_EQ(shownPieces(), 2u);
  // Balls, target and world have keys too: B and T count round, W goes to the next world.
  keys({EngineKey::CycleBalls, EngineKey::CycleTarget, EngineKey::NextWorld});
  EXPECT_EQ(level().balls(), 4);
  EXPECT_EQ(level().target(), 1);  // no bottle yet: the target stays at 1
  EXPECT_EQ(level().world(), World::Desert);
  EXPECT_EQ(shownPieces(), 2u);
}

TEST_F(LevelWorkshopTest, UndoAndRedoWalkEveryEdit) {
  std::vector<std::string> steps{level().levelText()};
  for (EngineKey key : {EngineKey::Confirm, EngineKey::Right, EngineKey::TurnRight, EngineKey::Duplicate, EngineKey::Remove}) {
    tap(key);
    steps.push_back(level().levelText());
  }
  for (std::size_t i = steps.size() - 1; i-- > 0;) {
    tap(EngineKey::Undo);
    EXPECT_EQ(level().levelText(), steps[i]) << "after undoing to step " << i;
    EXPECT_EQ(shownPieces(), level().pieces().size());
  }
  tap(EngineKey::Undo);
  EXPECT_EQ(level().levelText(), steps.front());
  for (std::size_t i = 1; i < steps.size(); ++i) {
    tap(EngineKey::Redo);
    EXPECT_EQ(level().levelText(), steps[i]) << "after redoing to step " << i;
  }
  // A new edit after an undo drops what could have been redone.
  tap(EngineKey::Undo);
  tap(EngineKey::Left);
  EXPECT_FALSE(LevelWorkshop::session().level.canRedo());
}

TEST_F(LevelWorkshopTest, TheMouseDragsAPieceOntoTheGrid) {
  tap(EngineKey::Confirm);
  tap(EngineKey::Back);
  ASSERT_EQ(level().selected(), -1);
  const Vec2 from = level().pieces()[0].position;
  const Vec2 to = from + Vec2(3.1f, 1.9f);
  engine->input().pressPointer(screenOf(from));
  engine.frames(1);
  engine->input().movePointer(screenOf(to));
  engine.frames(1);
  // The piece follows the pointer while it is held, off the grid until it is dropped.
  GameObject* held = engine->find("Placed")->children().back().get();
  EXPECT_NEAR(held->transform().position2D().x, to.x, 1e-3f);
  engine->input().releasePointer(screenOf(to));
  engine.frames(1);
  EXPECT_EQ(level().selected(), 0);
  EXPECT_FLOAT_EQ(level().pieces()[0].position.x, from.x + 3.0f);
  EXPECT_FLOAT_EQ(level().pieces()[0].position.y, from.y + 2.0f);
  // One drag is one edit.
  tap(EngineKey::Undo);
  EXPECT_EQ(level().pieces()[0].position, from);
}

TEST_F(LevelWorkshopTest, TheMouseAloneBuildsALevel) {
  // The panel's buttons, in design pixels from the bottom left (the window's own 1280 × 720).
  const Vec2 place(530.0f, 650.0f);
  const Vec2 nextPiece(650.0f, 650.0f);
  const Vec2 moreBalls(1240.0f, 530.0f);
  click(place);
  ASSERT_EQ(level().pieces().size(), 1u);
  const Vec2 at = level().pieces()[0].position;
  engine->input().pressPointer(screenOf(at));
  engine.frames(1);
  engine->input().movePointer(screenOf(at + Vec2(-2.0f, 0.0f)));
  engine.frames(1);
  engine->input().releasePointer(screenOf(at + Vec2(-2.0f, 0.0f)));
  engine.frames(1);
  engine->input().inject({InputEvent::Kind::Wheel, screenOf(at + Vec2(-2.0f, 0.0f)), 0, 1.0f});
  engine.frames(1);
  click(nextPiece);
  click(place);
  click(moreBalls);
  ASSERT_EQ(level().pieces().size(), 2u);
  // Dropped just above the ground, the plank (0.4 high) comes to rest on it.
  EXPECT_FLOAT_EQ(level().pieces()[0].position.x, at.x - 2.0f);
  EXPECT_NEAR(level().pieces()[0].position.y, WorkshopLevel::kLowestY + 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(level().pieces()[0].rotation, WorkshopLevel::kTurnStep);
  EXPECT_EQ(level().pieces()[1].kind, workshopPalette()[1].kind);
  EXPECT_EQ(level().balls(), 4);
  EXPECT_EQ(shownPieces(), 2u);
}

TEST_F(LevelWorkshopTest, ADroppedPieceComesToRestAgainstItsNeighboursEdges) {
  // Two wooden blocks (1 × 1) on the ground; the second dragged to almost touch the first's
  // right side, a little high: it ends side by side with it, level with it.
  for (int i = 0; i < 4; ++i) tap(EngineKey::NextPiece);
  keys({EngineKey::Confirm, EngineKey::Duplicate, EngineKey::Back});
  ASSERT_EQ(level().pieces().size(), 2u);
  const Vec2 first = level().pieces()[0].position;
  const Vec2 second = level().pieces()[1].position;
  const Vec2 to = first + Vec2(1.2f, 0.1f);
  engine->input().pressPointer(screenOf(second));
  engine.frames(1);
  engine->input().movePointer(screenOf(to));
  engine.frames(1);
  engine->input().releasePointer(screenOf(to));
  engine.frames(1);
  EXPECT_NEAR(level().pieces()[1].position.x, first.x + 1.0f, 1e-4f);
  EXPECT_NEAR(level().pieces()[1].position.y, first.y, 1e-4f);
  // Dropped far from any edge, it goes on the grid.
  const Vec2 far = first + Vec2(4.1f, 3.1f);
  engine->input().pressPointer(screenOf(level().pieces()[1].position));
  engine.frames(1);
  engine->input().movePointer(screenOf(far));
  engine.frames(1);
  engine->input().releasePointer(screenOf(far));
  engine.frames(1);
  EXPECT_EQ(level().pieces()[1].position, first + Vec2(4.0f, 3.0f));
}

TEST_F(LevelWorkshopTest, TwoFingersZoomAndPanTheViewAndCancelADrag) {
  tap(EngineKey::Confirm);
  tap(EngineKey::Back);
  const Vec2 piece = level().pieces()[0].position;
  Camera& camera = *Camera::main(*engine);
  const float size = camera.orthographicSize;
  const Vec2 centre = camera.transform().position2D();
  const auto touch = [this](InputEvent::Kind kind, int finger, Vec2 at) {
    engine->input().inject({kind, at, finger, 0.0f});
  };
  // The first finger takes the piece, as a pointer; the second turns the drag into a gesture.
  const Vec2 onPiece = screenOf(piece);
  engine->input().pressPointer(onPiece);
  touch(InputEvent::Kind::TouchBegin, 0, onPiece);
  engine.frames(1);
  touch(InputEvent::Kind::TouchBegin, 1, onPiece + Vec2(100.0f, 0.0f));
  engine.frames(1);
  // Spread apart: closer in.
  touch(InputEvent::Kind::TouchMove, 0, onPiece + Vec2(-60.0f, 0.0f));
  touch(InputEvent::Kind::TouchMove, 1, onPiece + Vec2(160.0f, 0.0f));
  engine.frames(1);
  EXPECT_LT(camera.orthographicSize, size);
  // Both to the right by as much: the world follows the fingers, the view goes left.
  const Vec2 before = camera.transform().position2D();
  touch(InputEvent::Kind::TouchMove, 0, onPiece + Vec2(40.0f, 0.0f));
  touch(InputEvent::Kind::TouchMove, 1, onPiece + Vec2(260.0f, 0.0f));
  engine.frames(1);
  EXPECT_LT(camera.transform().position2D().x, before.x);
  EXPECT_NEAR(camera.transform().position2D().y, centre.y, 1e-4f);
  touch(InputEvent::Kind::TouchEnd, 1, onPiece + Vec2(260.0f, 0.0f));
  touch(InputEvent::Kind::TouchEnd, 0, onPiece + Vec2(40.0f, 0.0f));
  engine->input().releasePointer(onPiece + Vec2(40.0f, 0.0f));
  engine.frames(1);
  EXPECT_EQ(level().pieces()[0].position, piece) << "the gesture moved no piece";
}

TEST_F(LevelWorkshopTest, PlayingComesBackToTheLevelAsItWas) {
  keys({EngineKey::Confirm, EngineKey::Down, EngineKey::Back});
  for (int i = 0; i < 28; ++i) tap(EngineKey::NextPiece);  // the first bottle
  tap(EngineKey::Confirm);
  const std::string built = level().levelText();
  tap(EngineKey::Pause);
  ASSERT_EQ(engine->activeSceneName(), kWorkshopPlayScene) << engine->lastSceneError();
  GameManager* manager = engine->findObjectOfType<GameManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->campaign);
  engine.seconds(3.0f);
  // Whatever the level's buttons lead to, the menus' scenes bring the builder back.
  engine->loadScene(kLevelSelectScene);
  engine.frames(3);
  EXPECT_EQ(engine->activeSceneName(), kWorkshopScene);
  EXPECT_NE(engine->findObjectOfType<LevelWorkshop>(), nullptr);
  EXPECT_EQ(level().levelText(), built);
  EXPECT_EQ(shownPieces(), level().pieces().size());
  EXPECT_FALSE(engine->store().hasKey(levelStarsKey(WorkshopLevel::levelNumberFor(level().world()))));
}

TEST_F(LevelWorkshopTest, TheBuildersLevelIsKeptWithTheProgress) {
  keys({EngineKey::NextWorld});
  engine.frames(1);
  keys({EngineKey::Confirm, EngineKey::Up, EngineKey::TurnLeft, EngineKey::NextPiece, EngineKey::Confirm});
  const std::string built = level().levelText();
  keys({EngineKey::Back, EngineKey::Back});
  ASSERT_EQ(engine->activeSceneName(), kMainMenuScene);
  // A new start of the game: the session is gone, the store keeps the level.
  LevelWorkshop::resetStatics();
  ASSERT_TRUE(engine->loadSceneNow(kWorkshopScene));
  engine.frames(3);
  EXPECT_EQ(level().levelText(), built);
  EXPECT_EQ(shownPieces(), 2u);
  // In the kept level's world, not the one a new session starts in.
  EXPECT_NE(engine->find("World desert"), nullptr);
}

}  // namespace
}  // namespace pelloran
