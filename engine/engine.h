#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/engine_config.h"
#include "engine/frame_hold.h"
#include "engine/input/input.h"

namespace pelloran {

class KeyValueStore;
class TweenManager;
class PhysicsWorld;
class Renderer;
class WindowMemory;
class AudioSystem;
class InputScript;
class InputRecorder;

/// A scene document ready to build, or why there is none.
struct SceneDocument {
  /// The JSON text, and the name of the file it came from (for messages).
  std::string text;
  std::string file;
  /// Set when the scene cannot be had; text is then ignored.
  std::string error;
};

/// Finds the document for a scene name; nullopt when this source does not know the name.
using SceneSource = std::function<std::optional<SceneDocument>(std::string_view name)>;

/// The engine: owns the scene's objects, the clocks, input, physics, drawing, sound, tweens and
/// the saved store, and runs the frame.
///
/// One frame: input → start of new components → fixed steps (fixedUpdate, physics step,
/// contacts) → update → delayed calls, routines, tweens → lateUpdate → draw → end of frame
/// (end-of-frame routines, destroys, a pending scene load).
class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return settings; }
  Log& log() { return debugLog; }
  Time& time() { return clock; }
  const Time& time() const { return clock; }
  Input& input() { return inputState; }
  Scheduler& scheduler() { return timers; }
  TweenManager& tweens() { return *tweenManager; }
  PhysicsWorld& physics() { return *physicsWorld; }
  Renderer& renderer() { return *sceneRenderer; }
  AudioSystem& audio();
  /// The saved store, opened on first use.
  KeyValueStore& store();
  /// Whether the sound output and the store have been opened yet (they open on first use, so
  /// the window shows its first frame before either starts).
  bool audioOpened() const { return audioSystem != nullptr; }
  bool storeOpened() const { return keyValueStore != nullptr; }

  // Scenes.
  /// Adds a place scene documents come from, asked before the content folder's scenes/.
  void addSceneSource(SceneSource source);
  /// Loads a scene at the end of this frame, replacing the current one.
  void loadScene(std::string_view name);
  /// Loads a scene now (start-up, tests). On error: one log line, the old scene stays, false.
  bool loadSceneNow(std::string_view name);
  /// Builds a scene from JSON text now (tests); `file` names it in messages.
  bool loadSceneFromText(std::string_view name, std::string_view text, std::string_view file);
  const std::string& activeSceneName() const { return sceneName; }
  /// The last scene error, empty when the last load succeeded.
  const std::string& lastSceneError() const { return sceneError; }

  // Objects.
  /// A new empty object at the scene root or under `parent`.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// Copies an object with its children, components and the references inside the copy.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  /// Destroys an object (and its children) at the end of this frame, or after `delay` seconds.
  void destroy(GameObject& object, float delay = 0.0f);
  void destroy(Component& component);
  /// Keeps a root object alive across scene loads.
  void dontDestroyOnLoad(GameObject& object);

  /// An active object by name, or by slash-separated path from a root; nullptr if none.
  GameObject* find(std::string_view nameOrPath) const;
  /// Every active object with this exact tag, in scene order.
  std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
  /// The first enabled component of type T on an active object.
  template <class T>
  T* findObjectOfType() const;
  template <class T>
  std::vector<T*> findObjectsOfType() const;
  /// Calls `visit` for every object, active or not, persistent ones first, depth first.
  void forEachObject(const std::function<void(GameObject&)>& visit) const;
  const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return roots; }

  // Frames.
  /// Runs one frame of `realSeconds` (the fixed frame time when headless and not given).
  void runFrame(std::optional<float> realSeconds = std::nullopt);
  /// Runs frames until quit() or the configured frame count; returns the process exit code.
  int run();
  /// run() turned inside out, for a caller whose own loop calls back once a frame (a browser):
  /// startRunning(), then runLoopFrame() while it returns true, then finishRunning() for the exit
  /// code. `paceHere` false: the caller paces the frames, so the engine never waits for one.
  void startRunning();
  bool runLoopFrame(bool paceHere = true);
  int finishRunning();
  void quit() { quitting = true; }
  bool quitRequested() const { return quitting; }
  /// Replays a recorded input script, frame by frame from the next frame.
  void playInput(std::unique_ptr<InputScript> script);
  /// Hands the frames from the next one on to `hold` until it lets go (see FrameHold).
  void hold(std::unique_ptr<FrameHold> frameHold);
  bool holding() const { return heldBy != nullptr; }

 private:
  friend class GameObject;
  friend class Component;

  void objectBecameActive(GameObject& object);
  void objectBecameInactive(GameObject& object);
  void componentAttached(Component& component);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void awakeComponent(Component& c);
  void runPendingStarts();
  void runFixedSteps();
  void runHeldFrame(float realSeconds);
  void callUpdates(std::vector<Component*>& list, void (Component::*hook)());
  void endFrame();
  void destroyPending();
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& c);
  void dropDestroyedFromLists();
  void installScene(std::string name, std::vector<std::unique_ptr<GameObject>> built);
  void clearScene();
  std::optional<SceneDocument> findSceneDocument(std::string_view name) const;
  std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject& object);
  void wake(GameObject& object);
  void adopt(GameObject& top, bool parentActive);

  EngineConfig settings;
  Log debugLog;
  Time clock;
  Input inputState;
  Scheduler timers;
  std::unique_ptr<TweenManager> tweenManager;
  std::unique_ptr<PhysicsWorld> physicsWorld;
  std::unique_ptr<Renderer> sceneRenderer;
  // After the renderer, so the placement is read from a live window when the engine goes.
  std::unique_ptr<WindowMemory> windowMemory;
  std::unique_ptr<AudioSystem> audioSystem;
  std::unique_ptr<KeyValueStore> keyValueStore;
  std::unique_ptr<InputScript> inputScript;
  std::unique_ptr<InputRecorder> inputRecorder;
  // Let go before the renderer whose window the hold may draw into.
  std::unique_ptr<FrameHold> heldBy;
  long heldFrames = 0;

  std::vector<SceneSource> sceneSources;
  std::string sceneName;
  std::string sceneError;
  std::optional<std::string> pendingScene;
  std::vector<std::unique_ptr<GameObject>> persistentRoots;
  std::vector<std::unique_ptr<GameObject>> roots;

  std::vector<Component*> updateList;
  std::vector<Component*> fixedUpdateList;
  std::vector<Component*> lateUpdateList;
  std::vector<Component*> startList;
  std::vector<Ref<GameObject>> destroyQueue;
  std::vector<Ref<Component>> componentDestroyQueue;
  bool listsNeedCompaction = false;
  bool quitting = false;
  std::chrono::steady_clock::time_point lastFrameStart;
  bool windowPaused = false;
};

template <class T>
T* Engine::findObjectOfType() const {
  T* found = nullptr;
  forEachObject([&found](GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    for (T* c : o.getComponents<T>())
      if (c->enabled()) {
        found = c;
        return;
      }
  });
  return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType() const {
  std::vector<T*> found;
  forEachObject([&found](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (T* c : o.getComponents<T>())
      if (c->enabled()) found.push_back(c);
  });
  return found;
}

}  // namespace pelloran
