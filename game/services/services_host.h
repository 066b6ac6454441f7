#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/ads/ad_settings.h"
#include "platform/gameservices/game_services.h"
#include "platform/rating/rate_prompt.h"

namespace pelloran {

struct TypeInfo;
class Engine;
class AdMediation;
class LocalNotifications;
class AdOverlayView;
class RateDialogView;
class GameServicesView;
class ServiceStore;

/// How the platform packages behave on this machine.
struct ServicesSettings {
  AdSettings ads = AdSettings::defaults();
  /// Where "rate now" goes, and its web stand-in on a desktop.
  std::string storePage = "market://details?id=org.pelloran.game";
  std::string storeWebPage = "https://play.google.com/store/apps/details?id=org.pelloran.game";
  RatingSettings rating;
  GameServicesSettings gameServices;
};

/// The platform packages (ad mediation, local notifications, rate prompt, game services) and
/// the screens they draw, on one object that outlives every scene. It runs them each frame on
/// the main thread, in real time so ads play on while the game is paused.
class ServicesHost : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The live host, made with its object on first use (settings from content/settings.json).
  static ServicesHost& of(Engine& engine);
  /// Makes the host with these settings now, replacing none: the first host stays (tests).
  static ServicesHost& configure(Engine& engine, ServicesSettings settings);

  AdMediation& ads() { return *mediation; }
  LocalNotifications& notifications() { return *localNotifications; }
  RatePrompt& rating() { return *ratePrompt; }
  GameServices& gameServices() { return *services; }

  /// Where "rate now" goes (the store page); the game's link opener.
  std::function<void()> openStorePage;

  ServicesHost();
  ~ServicesHost() override;
  void update() override;

  // A replay's sandbox runs with no host of the game's (see GameStatics).
  friend class GameStatics;

 private:
  void build(ServicesSettings settings);
  void backKeyToTheAd();
  static inline Ref<ServicesHost> instance;

  std::unique_ptr<ServiceStore> store;
  std::unique_ptr<AdMediation> mediation;
  std::unique_ptr<LocalNotifications> localNotifications;
  std::unique_ptr<RatePrompt> ratePrompt;
  std::unique_ptr<GameServices> services;
  std::unique_ptr<AdOverlayView> adView;
  std::unique_ptr<RateDialogView> rateView;
  std::unique_ptr<GameServicesView> servicesView;
};

}  // namespace pelloran
