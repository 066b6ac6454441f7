/*
 * Runs the game loop and the life of scene objects. A scene is built completely, swapped in for
 * the old one, registered for its per-frame hooks and then woken from the roots down. Removal has
 * two phases: hooks run and flags are set first, and memory is freed later by erasing the owning
 * entry, because the update lists hold raw pointers that must be purged in between. Requests made
 * in the middle of a frame, such as a destroy or a scene load, are queued and carried out when the
 * frame ends. A frame hold bypasses all of this and leaves the game clock standing.
 */
#include "engine/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/core/content_path.h"
#include "engine/core/scene_builder.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/store/key_value_store.h"
#include "engine/text/font_settings_cache.h"
#include "engine/text/font_text_rasterizer.h"
#include "engine/tween/tween_manager.h"
#include "engine/window_memory.h"

namespace pelloran {

namespace {

// steady_clock is CLOCK_MONOTONIC here, the clock a timing script reads before it starts us.
void printMonotonicTime(const char* what) {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("%s %lld\n", what, static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()));
  std::fflush(stdout);
}

}  // namespace

Engine::Engine(EngineConfig config)
    : settings(std::move(config)),
      tweenManager(std::make_unique<TweenManager>()),
      physicsWorld(std::make_unique<PhysicsWorld>(*this)) {
  debugLog.setEchoToStderr(!settings.quietLog);
  // A window's first frame shows text: its fonts are those of the last run while nothing they
  // came from has changed, else fontconfig looks them up while the window's renderer starts.
  // Headless engines (tests, tools) look fonts up only if they lay text out.
  const FontSettingsCache fontCache(settings.cacheDir);
  std::optional<FontSettings> knownFonts = settings.headless ? std::nullopt : fontCache.load();
  std::future<FontSettings> fonts;
  // The callback writes `fonts` by reference, and the rasterizer made below takes over whichever
  // of the two font results was filled.
  sceneRenderer = std::make_unique<Renderer>(*this, [&] {
    if (!knownFonts) fonts = fontCache.lookUpAhead();
  });
  // World text and labels share one font cache; fonts themselves open on first use.
  sceneRenderer->setTextRasterizer(knownFonts ? std::make_unique<FontTextRasterizer>(debugLog, std::move(*knownFonts))
                                              : std::make_unique<FontTextRasterizer>(debugLog, std::move(fonts)));
  if (!settings.logFile.empty()) debugLog.openFile(settings.logFile);
  windowMemory = std::make_unique<WindowMemory>(settings.windowMemoryFile, *sceneRenderer, debugLog, settings.fullscreen);
  if (!settings.recordFile.empty()) {
    inputRecorder = std::make_unique<InputRecorder>(settings.recordFile);
    if (!inputRecorder->isOpen()) {
      debugLog.line("ERROR: cannot write the input recording " + settings.recordFile);
      // Without a recorder runFrame() skips recording, so an unwritable file costs the recording
      // but not the run.
      inputRecorder.reset();
    }
  }
}

Engine::~Engine() {
  heldBy.reset();
  clearScene();
  // Hooks run inside this body, while physics, tweens and the store are still alive; members are
  // destroyed only after it ends.
  for (auto& root : persistentRoots) destroyNow(*root);
  dropDestroyedFromLists();
  persistentRoots.clear();
  timers.clear();
}

AudioSystem& Engine::audio() {
  // Opened on first use so the first frame is up before the device starts.
  if (!audioSystem) audioSystem = std::make_unique<AudioSystem>(*this);
  return *audioSystem;
}

KeyValueStore& Engine::store() {
  // The first call settles which kind of store is used; later calls return the same one.
  if (!keyValueStore && settings.memoryStore) keyValueStore = KeyValueStore::inMemory(debugLog);
  if (!keyValueStore) {
    const std::string dir = settings.dataDir.empty() ? KeyValueStore::defaultDataDirectory() : settings.dataDir;
    keyValueStore = KeyValueStore::open(KeyValueStore::defaultFilePath(dir), debugLog);
  }
  return *keyValueStore;
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::addSceneSource(SceneSource source) { sceneSources.push_back(std::move(source)); }

// Replaces a name still waiting: after loadScene("A") and loadScene("B") in one frame, B alone is
// loaded.
void Engine::loadScene(std::string_view name) { pendingScene = std::string(name); }

// Sources are asked in the order they were added and the first document wins, even one that
// carries an error. After them "Level1" is looked for as scenes/Level1.json.
std::optional<SceneDocument> Engine::findSceneDocument(std::string_view name) const {
  for (const SceneSource& source : sceneSources)
    if (std::optional<SceneDocument> doc = source(name)) return doc;
  const std::string file = "scenes/" + std::string(name) + ".json";
  std::string text;
  std::string why;
  switch (readContentFile(settings.contentDir, file, text, why)) {
    case ContentRead::Read:
      return SceneDocument{std::move(text), file, {}};
    // Returned as a document with an error, not as nullopt, so that loadSceneNow() reports the
    // reason instead of "not found".
    case ContentRead::Refused:
      return SceneDocument{{}, file, file + ": cannot be read (" + why + ")"};
    default:
      return std::nullopt;
  }
}

bool Engine::loadSceneNow(std::string_view name) {
  std::optional<SceneDocument> doc = findSceneDocument(name);
  if (!doc) {
    sceneError = "scene '" + std::string(name) + "' not found (no scenes/" + std::string(name) + ".json)";
    debugLog.line("ERROR: " + sceneError);
    return false;
  }
  if (!doc->error.empty()) {
    sceneError = doc->error;
    debugLog.line("ERROR: " + sceneError);
    return false;
  }
  return loadSceneFromText(name, doc->text, doc->file);
}

bool Engine::loadSceneFromText(std::string_view name, std::string_view text, std::string_view file) {
  SceneBuilder builder(*this, settings.contentDir, settings.templates.get());
  // The new roots are complete before the running scene is touched, which is why a failed build
  // can leave that scene in place.
  SceneBuildResult result = builder.build(text, file);
  if (!result.error.empty()) {
    sceneError = result.error;
    debugLog.line("ERROR: " + sceneError);
    return false;
  }
  sceneError.clear();
  // Set before the scene is installed, so awake() already sees the new gravity.
  physicsWorld->setGravity(result.gravity);
  installScene(std::string(name), std::move(result.roots));
  return true;
}

// Persistent roots are left alone. The lists are purged before roots.clear() frees the components;
// the other way round, the purge would read freed memory.
void Engine::clearScene() {
  for (auto& root : roots) destroyNow(*root);
  dropDestroyedFromLists();
  roots.clear();
}

void Engine::installScene(std::string name, std::vector<std::unique_ptr<GameObject>> built) {
  clearScene();
  // A new scene shows what another copy of the game stored meanwhile (a store not open yet stays closed).
  if (keyValueStore) keyValueStore->catchUp();
  // Changed after clearScene(), so onDestroy() in the old scene still reads the old name.
  sceneName = std::move(name);
  roots = std::move(built);
  // Everything exists before anything wakes, so awake() can find any object of the scene.
  for (auto& root : roots) adopt(*root, true);
  // A root that asks to outlive the scene leaves `roots` while it wakes: walk a copy.
  std::vector<GameObject*> toWake;
  for (auto& root : roots) toWake.push_back(root.get());
  for (GameObject* root : toWake) wake(*root);
}

// Registers a whole subtree without running any hook. Inactive objects are registered too, since
// callUpdates() checks for activity on each call and they may be switched on later.
void Engine::adopt(GameObject& top, bool parentActive) {
  top.refreshHierarchyActive(parentActive);
  std::function<void(GameObject&)> install = [&](GameObject& o) {
    o.inScene = true;
    for (auto& c : o.componentList) componentAttached(*c);
    for (auto& child : o.childObjects) install(*child);
  };
  install(top);
}

void Engine::wake(GameObject& object) {
  // Stops at an inactive object, so nothing beneath it is awoken here either.
  if (!object.activeInHierarchy()) return;
  objectBecameActive(object);
  // Walks a copy because awake() may add children or move them elsewhere, which would upset a loop
  // over the live list. A child created meanwhile is woken by createObject() or instantiate().
  std::vector<GameObject*> children;
  for (auto& child : object.childObjects) children.push_back(child.get());
  for (GameObject* child : children) wake(*child);
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  // Stays good after the move below, which passes on ownership without relocating the object.
  GameObject& ref = *object;
  ref.inScene = true;
  if (parent) {
    ref.parentObject = parent;
    parent->childObjects.push_back(std::move(object));
    ref.refreshHierarchyActive(parent->activeInHierarchy());
  } else {
    roots.push_back(std::move(object));
    ref.refreshHierarchyActive(true);
  }
  if (ref.activeInHierarchy()) objectBecameActive(ref);
  return ref;
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
  std::unique_ptr<GameObject> copy = SceneBuilder::cloneTree(*this, original);
  GameObject& ref = *copy;
  if (parent) {
    ref.parentObject = parent;
    parent->childObjects.push_back(std::move(copy));
    // The parent was assigned directly, so world values cached for the copy have to be marked out
    // of date here.
    ref.transform().worldChanged();
  } else {
    roots.push_back(std::move(copy));
  }
  // Linked to its parent before it wakes, so awake() can look upwards. Under an inactive parent
  // the copy is registered but not woken.
  adopt(ref, parent ? parent->activeInHierarchy() : true);
  wake(ref);
  return ref;
}

void Engine::destroy(GameObject& object, float delay) {
  if (delay > 0.0f) {
    // Held through a Ref, so the timer does nothing if the object has gone by then. The delay is
    // measured on clock.time: it stretches with timeScale and stands still during a pause.
    Ref<GameObject> target(object);
    timers.callAfter(nullptr, clock.time, delay, [target] {
      if (GameObject* o = target.get()) o->engine().destroy(*o);
    });
    return;
  }
  if (object.destroying) return;
  object.markDestroying();
  destroyQueue.emplace_back(object);
}

void Engine::destroy(Component& component) {
  // The flag is set only when the component is really destroyed, so two calls in one frame queue
  // it twice; destroyComponentNow() then returns early for the second.
  if (component.destroyed) return;
  componentDestroyQueue.emplace_back(component);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  // Only a root can be kept, so a child is detached from its parent first.
  if (object.parent()) object.setParent(nullptr);
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &object; });
  // An object that is already persistent is not in `roots`, and a repeated call ends here.
  if (it == roots.end()) return;
  persistentRoots.push_back(std::move(*it));
  roots.erase(it);
}

void Engine::forEachObject(const std::function<void(GameObject&)>& visit) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    visit(o);
    // Indexed, with the size read again each time, so `visit` may append children; those are then
    // visited as well.
    for (std::size_t i = 0; i < o.childObjects.size(); ++i) walk(*o.childObjects[i]);
  };
  for (std::size_t i = 0; i < persistentRoots.size(); ++i) walk(*persistentRoots[i]);
  for (std::size_t i = 0; i < roots.size(); ++i) walk(*roots[i]);
}

GameObject* Engine::find(std::string_view nameOrPath) const {
  // "Canvas/Panel/Title" splits into the root name "Canvas" and the path "Panel/Title" below it.
  // If several roots share the name, the search goes on to the next one when the path is absent or
  // leads to an inactive object.
  if (nameOrPath.find('/') != std::string_view::npos) {
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto* list : {&persistentRoots, &roots})
      for (const auto& root : *list)
        if (root->name() == rootName)
          if (GameObject* o = root->findPath(nameOrPath.substr(slash + 1)); o && o->activeInHierarchy()) return o;
    return nullptr;
  }
  // The walk cannot be cut short, so the check on `found` is what keeps the first match.
  GameObject* found = nullptr;
  forEachObject([&](GameObject& o) {
    if (!found && o.activeInHierarchy() && o.name() == nameOrPath) found = &o;
  });
  return found;
}

std::vector<GameObject*> Engine::findObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  forEachObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.tag() == tag) found.push_back(&o);
  });
  return found;
}

std::vector<std::unique_ptr<GameObject>>& Engine::siblingsOf(GameObject& object) {
  if (object.parentObject) return object.parentObject->childObjects;
  for (auto* list : {&roots, &persistentRoots})
    for (const auto& root : *list)
      if (root.get() == &object) return *list;
  // Reached when no list holds the object; erasing it from `roots` then matches nothing.
  return roots;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::componentAttached(Component& c) {
  // The bits tell which hooks the type overrides, so a component without update() never enters
  // that list.
  const std::uint32_t hooks = c.typeInfo().hooks;
  if (hooks & kHookUpdate) updateList.push_back(&c);
  if (hooks & kHookFixedUpdate) fixedUpdateList.push_back(&c);
  if (hooks & kHookLateUpdate) lateUpdateList.push_back(&c);
}

void Engine::awakeComponent(Component& c) {
  if (c.awoken || c.destroyed) return;
  // Set before the call, so a hook that leads back here cannot run awake() twice.
  c.awoken = true;
  c.awake();
}

void Engine::enableComponent(Component& c) {
  if (c.enableNotified || c.destroyed || !c.isEnabled) return;
  c.enableNotified = true;
  c.onEnable();
  // Enabling, disabling and enabling again before the next start pass queues the component twice;
  // the `started` check in runPendingStarts() drops the second entry.
  if (!c.started) startList.push_back(&c);
}

void Engine::disableComponent(Component& c) {
  // Keeps the hooks paired: onDisable() follows only an onEnable() that has run.
  if (!c.enableNotified) return;
  c.enableNotified = false;
  c.onDisable();
}

void Engine::objectBecameActive(GameObject& object) {
  for (std::size_t i = 0; i < object.componentList.size(); ++i) {
    Component& c = *object.componentList[i];
    awakeComponent(c);
    // Asked again for each component, because the awake() just run may have switched the object
    // off. The loop is indexed because that hook may also add components.
    if (object.activeInHierarchy()) enableComponent(c);
  }
}

void Engine::objectBecameInactive(GameObject& object) {
  for (std::size_t i = 0; i < object.componentList.size(); ++i) disableComponent(*object.componentList[i]);
}

void Engine::runPendingStarts() {
  while (!startList.empty()) {
    std::vector<Component*> batch;
    // Swapped out because start() may enable more components. Those go into the emptied list and
    // are started in the next round, still within this frame.
    batch.swap(startList);
    for (Component* c : batch) {
      // A component that is inactive now loses its place, but enableComponent() queues it again
      // when it is next enabled.
      if (c->started || c->destroyed || !c->isActiveAndEnabled()) continue;
      c->started = true;
      c->start();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Destroying

void Engine::destroyNow(GameObject& object) {
  // Runs the hooks of the object before those of its children. Nothing is freed here; the caller
  // erases the owning pointer afterwards.
  for (std::size_t i = 0; i < object.componentList.size(); ++i) destroyComponentNow(*object.componentList[i]);
  for (std::size_t i = 0; i < object.childObjects.size(); ++i) destroyNow(*object.childObjects[i]);
  object.destroying = true;
  listsNeedCompaction = true;
}

void Engine::destroyComponentNow(Component& c) {
  if (c.destroyed) return;
  disableComponent(c);
  // A component that never woke gets no onDestroy(), so that hook may rely on what awake() set up.
  if (c.awoken) c.onDestroy();
  c.destroyed = true;
  listsNeedCompaction = true;
}

void Engine::dropDestroyedFromLists() {
  if (!listsNeedCompaction) return;
  auto gone = [](const Component* c) { return c->destroyed; };
  std::erase_if(updateList, gone);
  std::erase_if(fixedUpdateList, gone);
  std::erase_if(lateUpdateList, gone);
  std::erase_if(startList, gone);
  listsNeedCompaction = false;
}

void Engine::destroyPending() {
  // onDestroy may destroy more; keep going until nothing is left to do.
  while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
    // Destroys requested by the hooks below land in the emptied queues and are handled in the next
    // round.
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyQueue);
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue);
    for (const Ref<GameObject>& ref : objects)
      if (GameObject* o = ref.get()) destroyNow(*o);
    for (const Ref<Component>& ref : components)
      if (Component* c = ref.get()) destroyComponentNow(*c);
    // All hooks of this batch have run and nothing is freed yet, so they could still reach one
    // another's objects. The lists must be purged before the erasures below.
    dropDestroyedFromLists();
    for (const Ref<Component>& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      auto& list = c->owner->componentList;
      std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }
    for (const Ref<GameObject>& ref : objects) {
      GameObject* o = ref.get();
      // If a parent and its child were both queued, freeing the parent may already have taken the
      // child along.
      if (!o) continue;
      auto& siblings = siblingsOf(*o);
      std::erase_if(siblings, [o](const auto& p) { return p.get() == o; });
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Frames

void Engine::playInput(std::unique_ptr<InputScript> script) { inputScript = std::move(script); }

void Engine::hold(std::unique_ptr<FrameHold> frameHold) { heldBy = std::move(frameHold); }

void Engine::runHeldFrame(float realSeconds) {
  if (!settings.headless && !sceneRenderer->pumpEvents()) quitting = true;
  // Applied so the hold can read them, and so they do not reach the scene once it goes on.
  inputState.beginFrame(realSeconds);
  // Counted apart because clock.frameCount stands still under a hold, while the configured frame
  // limit must still be reached.
  ++heldFrames;
  if (audioSystem) audioSystem->update();  // the music plays on under a hold
  if (!heldBy->heldFrame(realSeconds)) heldBy.reset();
}

void Engine::callUpdates(std::vector<Component*>& list, void (Component::*hook)()) {
  // Fixed at the start: components attached by a hook wait for a later pass. Indexing matters,
  // since such an addition may reallocate the list.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c->started && !c->destroyed && c->isActiveAndEnabled()) (c->*hook)();
  }
}

void Engine::runFixedSteps() {
  const float frameEnd = clock.time;
  // With a step of 0.02, fixedTime 1.00 and time 1.05, steps run at 1.02 and 1.04, and 0.01 is
  // carried to the next frame. The small tolerance keeps rounding from putting off a step that is
  // due exactly at the frame's end.
  while (clock.fixedTime + clock.fixedDeltaTime <= frameEnd + 1e-6f) {
    clock.fixedTime += clock.fixedDeltaTime;
    // During a step the clock shows step time, so code reading time or deltaTime in fixedUpdate()
    // gets the fixed values. The frame's time is restored after the loop and its deltaTime in
    // runFrame().
    clock.time = clock.fixedTime;
    clock.deltaTime = clock.fixedDeltaTime;
    callUpdates(fixedUpdateList, &Component::fixedUpdate);
    physicsWorld->step(clock.fixedDeltaTime);
    physicsWorld->dispatchContacts();
  }
  clock.time = frameEnd;
}

void Engine::runFrame(std::optional<float> realSeconds) {
  const float real = realSeconds.value_or(settings.headlessFrameTime);
  if (heldBy) {
    runHeldFrame(real);
    return;
  }
  // Injected before beginFrame(), so the events belong to this frame. Recording below uses the
  // same frame number, which lets a replay line up.
  if (inputScript) inputScript->injectFrame(clock.frameCount, inputState);
  if (!settings.headless && !sceneRenderer->pumpEvents()) quitting = true;
  inputState.beginFrame(real);
  if (inputRecorder) inputRecorder->record(clock.frameCount, inputState.lastFrameEvents());
  physicsWorld->handleFrameInput();

  clock.unscaledDeltaTime = real;
  clock.unscaledTime += real;
  // Sound follows the window's pause only when that changes, so code may pause audio itself.
  if (clock.paused != windowPaused) {
    windowPaused = clock.paused;
    if (audioSystem) audioSystem->setPaused(windowPaused);
  }
  // The cap applies before the scale: 0.5 real seconds with a maximum of 0.1 and a timeScale of 2
  // give 0.2. A long stall therefore cannot set off a long run of fixed steps, while the unscaled
  // clock keeps the full 0.5.
  const float scaled = clock.paused ? 0.0f : std::min(real, clock.maximumDeltaTime) * clock.timeScale;
  clock.time += scaled;

  // Comes before the fixed steps, so start() precedes a component's first fixedUpdate().
  runPendingStarts();
  runFixedSteps();
  // Before the frame's calls, so what follows a body (the camera, the parallax) follows it as shown.
  const bool blending = settings.blendPhysicsPoses.value_or(!settings.headless);
  // The fraction is how far the frame lies past the last step: time 1.05, fixedTime 1.04 and a
  // step of 0.02 give 0.5.
  if (blending) physicsWorld->showBlendedPoses((clock.time - clock.fixedTime) / clock.fixedDeltaTime);
  // The fixed steps may have left their own value here.
  clock.deltaTime = scaled;
  callUpdates(updateList, &Component::update);
  timers.update(clock.time, clock.frameCount);
  tweenManager->update(scaled);
  callUpdates(lateUpdateList, &Component::lateUpdate);
  if (audioSystem) audioSystem->update();
  sceneRenderer->draw();
  // Blended poses are for the picture only; they are undone before the end-of-frame work and the
  // next physics step.
  if (blending) physicsWorld->restoreStepPoses();
  endFrame();
  // Raised last, so end-of-frame routines and a scene loaded in endFrame() still see this frame's
  // number.
  ++clock.frameCount;
}

void Engine::endFrame() {
  timers.endOfFrame(clock.time, clock.frameCount);
  destroyPending();
  if (pendingScene) {
    // Taken out and reset before loading, so a loadScene() called from the new scene's awake()
    // stays pending for the next frame instead of being wiped.
    const std::string name = std::move(*pendingScene);
    pendingScene.reset();
    loadSceneNow(name);
  }
}

int Engine::run() {
  startRunning();
  while (runLoopFrame()) {
  }
  return finishRunning();
}

void Engine::startRunning() {
  if (!settings.headless) {
    // The first frame at once rather than a frame's time after the window opened, and as the
    // scene's Start()s and first update leave it: drawn before them, it would flash the scene
    // as stored (the splash's ball, a level's hidden panels) for a frame.
    runFrame(1.0f / static_cast<float>(std::max(1, clock.targetFrameRate)));
    if (settings.printFirstFrameTime) printMonotonicTime("first frame");
  }
  // Taken after the first frame, so start-up time does not count towards the second frame's
  // length.
  lastFrameStart = std::chrono::steady_clock::now();
}

bool Engine::runLoopFrame(bool paceHere) {
  // Zero frames means no limit. With a limit of 300, 280 played and 20 held frames end the run.
  const bool ranEnough = settings.frames > 0 && clock.frameCount + heldFrames >= settings.frames;
  if (quitting || ranEnough) return false;
  if (settings.headless) {
    runFrame();
    return true;
  }
  // Paced at the present (or by vertical sync), so a frame's cost does not reach the time
  // between two pictures; a frame starts as soon as the last was shown.
  const auto now = std::chrono::steady_clock::now();
  const long shownBefore = sceneRenderer->framesShown();
  runFrame(std::chrono::duration<float>(now - lastFrameStart).count());
  // Uses the time read before the frame ran, so the cost of this frame is part of the next frame's
  // length.
  lastFrameStart = now;
  // Waits here only when the frame put no new picture up, as no present has paced the loop then.
  if (paceHere && sceneRenderer->framesShown() == shownBefore) sceneRenderer->waitForNextFrame();
  return true;
}

int Engine::finishRunning() {
  // Under a hold the screenshot comes from the renderer the hold names. Failing to save it is the
  // one case that gives exit code 1.
  Renderer& shown = heldBy ? heldBy->picture() : *sceneRenderer;
  if (!settings.screenshotFile.empty() && !shown.saveScreenshot(settings.screenshotFile)) return 1;
  return 0;
}

}  // namespace pelloran
