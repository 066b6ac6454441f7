/*
 * Builds the ad, notification, rating and game-service packages with their screens on one object
 * that survives scene loads, then runs them frame by frame. The first request reads the settings
 * file, creates the object and wires the packages to a shared store, log and frame counter; later
 * requests return that host while it lives. In each frame the back key is handled first, the
 * packages advance next, and the screens come last so they present the state just updated.
 */
#include "game/services/services_host.h"

#include "engine/engine.h"
#include "engine/core/reflector.h"
#include "engine/input/input.h"
#include "engine/store/key_value_store.h"
#include "game/services/ad_overlay_view.h"
#include "game/services/game_services_view.h"
#include "game/services/rate_dialog_view.h"
#include "platform/ads/ad_mediation.h"
#include "platform/game_settings.h"
#include "platform/link_opener.h"
#include "platform/notifications/local_notifications.h"
#include "platform/system_language.h"

namespace pelloran {

namespace {

/// The packages keep their records in the game's own saved store.
class EngineServiceStore : public ServiceStore {
 public:
  explicit EngineServiceStore(Engine& owner) : engine(owner) {}
  // Asks the engine for its store on each call and keeps no pointer to it; an absent number reads
  // as the caller's default.
  int getInt(std::string_view key, int defaultValue) const override { return engine.store().getInt(key, defaultValue); }
  void setInt(std::string_view key, int value) override { engine.store().setInt(key, value); }
  std::string getString(std::string_view key) const override { return engine.store().getString(key); }
  void setString(std::string_view key, std::string_view value) override { engine.store().setString(key, value); }

 private:
  Engine& engine;
};

/// "Rate now" opens the store page through the link opener; a headless run (tests, tools) only
/// says where it would go.
std::function<void()> storePageOpener(const Engine& engine, const ServicesSettings& settings, const ServiceLog& log) {
  // Stays empty outside a headless run, so the opener is then given no replacement for its own way
  // of opening.
  LinkOpener::SystemOpen systemOpen;
  if (engine.config().headless)
    systemOpen = [log](const std::string& address, std::string&) {
      log("Rate: would open " + address);
      return true;
    };
  const LinkOpener opener(settings.storeWebPage, std::move(systemOpen));
  // Captures everything by value, because the settings belong to the caller's build step and are
  // gone when the button is pressed.
  return [opener, page = settings.storePage, log] {
    std::string error;
    if (!opener.open(page, error)) log("Rate: the store page did not open: " + error);
  };
}

}  // namespace

void ServicesHost::reflect(TypeInfo& type) { Reflector<ServicesHost>(type, "ServicesHost"); }

// Constructor and destructor are defined here because the header only forward-declares types held
// by unique_ptr, and destroying those needs the full types.
ServicesHost::ServicesHost() = default;
ServicesHost::~ServicesHost() = default;

ServicesHost& ServicesHost::of(Engine& engine) {
  if (ServicesHost* live = instance.get()) return *live;
  std::vector<std::string> problems;
  const GameSettings file = loadGameSettings(engine.config().contentDir + "/settings.json", problems);
  // Problems in the file are only logged; the host is still made from whatever settings came back.
  for (const std::string& problem : problems) engine.log().line(problem);
  ServicesSettings settings;
  settings.ads = file.ads;
  settings.rating = file.rating;
  settings.gameServices = file.gameServices;
  settings.storePage = file.storePage;
  settings.storeWebPage = file.storeWebPage;
  return configure(engine, std::move(settings));
}

ServicesHost& ServicesHost::configure(Engine& engine, ServicesSettings settings) {
  if (ServicesHost* live = instance.get()) return *live;
  GameObject& object = engine.createObject("Platform services");
  engine.dontDestroyOnLoad(object);
  ServicesHost& host = object.addComponent<ServicesHost>();
  host.build(std::move(settings));
  // Set only after build has finished, so nothing run from build may call of(): it would find no
  // live host and make a second one.
  instance = &host;
  return host;
}

void ServicesHost::build(ServicesSettings settings) {
  Engine& owner = engine();
  const FrameCounter frames = [&owner] { return owner.time().frameCount; };
  const ServiceLog log = [&owner](const std::string& line) { owner.log().line(line); };
  // Comes first because later packages keep working on it; being declared first in the class, it
  // is also destroyed last.
  store = std::make_unique<EngineServiceStore>(owner);
  mediation = std::make_unique<AdMediation>(std::move(settings.ads), frames, log);
  localNotifications = std::make_unique<LocalNotifications>(
      *store, systemWallClock, [log](const LocalNotification& n) { showDesktopNotification(n, log); }, log);
  openStorePage = storePageOpener(owner, settings, log);
  // Looks up openStorePage at the moment of the press, so a replacement assigned later takes
  // effect and an empty one does nothing.
  ratePrompt = std::make_unique<RatePrompt>(*store, systemWallClock, [this] { if (openStorePage) openStorePage(); },
                                            settings.rating);
  services = std::make_unique<GameServices>(*store, std::move(settings.gameServices), frames, log);
  const CatalogueLanguage language = playerLanguage(owner.config().language);
  adView = std::make_unique<AdOverlayView>(gameObject(), *mediation, language);
  rateView = std::make_unique<RateDialogView>(gameObject(), *ratePrompt, language);
  servicesView = std::make_unique<GameServicesView>(gameObject(), *services, language);
}

void ServicesHost::backKeyToTheAd() {
  // An ad on screen takes the back key first: it closes the ad once its close button shows (a
  // video early), and never reaches the scene hidden behind the ad.
  Input& input = engine().input();
  if (!mediation->overlay() || !input.backKeyDown()) return;
  mediation->closeOverlay();
  // The key is consumed even when the ad stays open, so one press never acts on both.
  input.consumeKey(EngineKey::Back);
}

void ServicesHost::update() {
  if (!mediation) return;
  // Counts this run once; here rather than on creation, since it reads the store.
  ratePrompt->initialize();
  backKeyToTheAd();
  mediation->update(engine().time().unscaledDeltaTime);
  localNotifications->update();
  services->update();
  adView->present();
  rateView->present();
  servicesView->present();
}

}  // namespace pelloran
