/*
 * Checks ad mediation with time turned by hand: a test sets how networks load, fill or fail, moves
 * the frames on, and looks at what can be shown and when callbacks arrive. The Ads helper keeps a
 * frame counter and the mediation together, because callbacks are tied to frames as well as to
 * seconds. Most settings start from ones that always fill, with a little JSON laid over them, so a
 * test states only what it changes. Networks are addressed by their place in a list, and the first
 * test pins that order for the others. The last test reads settings alone and counts the warnings.
 */
#include "platform/ads/ad_mediation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace pelloran {
namespace {

/// A mediation package with a frame counter the test turns, one frame per update.
struct Ads {
  // The clock passed in captures this, so an Ads must stay where it was made; a copy would go on
  // reading the first one's counter.
  explicit Ads(AdSettings settings = AdSettings::alwaysFilling())
      : mediation(std::move(settings), [this] { return frame; }, [](const std::string&) {}) {
    // Nothing loads before this call, as the idle mediation further down shows.
    mediation.initialize();
  }
  void frames(int n, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
      // The counter goes up before the update, so a callback run inside it sees the new frame. The
      // seconds count for each update: frames(1, 5.0f) is five seconds in a single frame.
      ++frame;
      mediation.update(seconds);
    }
  }
  // Declared before the mediation, so it is already 0 when the mediation is built with a clock
  // that reads it.
  long frame = 0;
  AdMediation mediation;
};

AdSettings settingsWith(const char* json) {
  std::vector<std::string> warnings;
  AdSettings settings = AdSettings::fromJson(nlohmann::json::parse(json), warnings, AdSettings::alwaysFilling());
  // The message is only put together on failure, so front() is not called on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  return settings;
}

TEST(AdMediation, AdapterListsKeepTheirFixedOrder) {
  Ads ads;
  const auto names = [](const std::vector<AdNetwork>& list) {
    std::vector<std::string> out;
    for (const AdNetwork& n : list) out.push_back(n.name());
    return out;
  };
  const std::vector<std::string> five{"AdMob", "EngineAds", "IronSource", "Facebook", "AppLovin"};
  EXPECT_EQ(names(ads.mediation.interstitialList()), five);
  EXPECT_EQ(names(ads.mediation.rewardedList()), five);
  // The banner list is shorter and in another order, so one number can mean two networks: place 1
  // is EngineAds for interstitials but AppLovin for banners.
  EXPECT_EQ(names(ads.mediation.bannerList()), (std::vector<std::string>{"AdMob", "AppLovin", "IronSource"}));
}

TEST(AdMediation, NetworksLoadAfterTheirLoadTimeAndOnlyOnceInitialised) {
  // Never initialised, so even ten seconds, far more than the load times used below, bring no ad.
  AdMediation idle(AdSettings::alwaysFilling(), [] { return 0L; }, {});
  idle.update(10.0f);
  EXPECT_FALSE(idle.isInterstitialAvailable(0));

  Ads ads(settingsWith(R"({"networks": {"AdMob": {"loadSeconds": 2}}})"));
  // 1.9 s is short of AdMob's 2 s but past the 1.25 s of EngineAds; the 0.2 s that follow make 2.1
  // s and bring AdMob in too.
  ads.frames(1, 1.9f);
  EXPECT_FALSE(ads.mediation.isInterstitialAvailable(0));
  EXPECT_TRUE(ads.mediation.isInterstitialAvailable(1));  // EngineAds loads in 1.25 s by default
  ads.frames(1, 0.2f);
  EXPECT_TRUE(ads.mediation.isInterstitialAvailable(0));
  // The list has places 0 to 4. One past the end and a negative place both answer false.
  EXPECT_FALSE(ads.mediation.isInterstitialAvailable(5));
  EXPECT_FALSE(ads.mediation.isInterstitialAvailable(-1));
}

TEST(AdMediation, FillRateIsDrawnFromTheSeedAndFailingNetworksNeverFill) {
  // Makes twenty attempts and writes one character for each, x for an ad and a dot for none, so
  // that two runs can be compared as texts.
  const auto fills = [](std::uint32_t seed) {
    AdSettings settings = AdSettings::alwaysFilling();
    settings.networks[0].fillRate = 0.5f;
    settings.networks[0].seed = seed;
    settings.networks[0].loadSeconds = 1.0f;
    Ads ads(settings);
    std::string pattern;
    for (int attempt = 0; attempt < 20; ++attempt) {
      // One second is the load time set above, so the answer is asked for as soon as the load can
      // be done.
      ads.frames(1, 1.0f);
      const bool ready = ads.mediation.isInterstitialAvailable(0);
      pattern += ready ? 'x' : '.';
      if (ready) ads.mediation.showInterstitial(0, {});
      ads.frames(1, 5.0f);  // past the close button's wait
      ads.mediation.closeOverlay();
    }
    return pattern;
  };
  // The same seed must give the same pattern. The next two checks make sure that it holds both
  // outcomes, since a pattern of one kind would match itself without any draw.
  EXPECT_EQ(fills(7), fills(7));
  EXPECT_NE(fills(7).find('x'), std::string::npos);
  EXPECT_NE(fills(7).find('.'), std::string::npos);

  Ads failing(settingsWith(R"({"networks": {"IronSource": {"failToLoad": true}}})"));
  failing.frames(1, 30.0f);
  EXPECT_FALSE(failing.mediation.isInterstitialAvailable(2));
  // IronSource is at place 2 in the banner list as well as in the interstitial list, so both
  // checks ask about the same network.
  EXPECT_FALSE(failing.mediation.isBannerAvailable(2));
  EXPECT_TRUE(failing.mediation.isInterstitialAvailable(0));
}

TEST(AdMediation, ANetworkWithoutInterstitialsStillServesItsVideosAndBanners) {
  Ads ads(settingsWith(R"({"networks": {"AdMob": {"emptyFormats": ["interstitial"]}}})"));
  ads.frames(1, 30.0f);
  EXPECT_FALSE(ads.mediation.isInterstitialAvailable(0));
  EXPECT_TRUE(ads.mediation.isRewardedVideoAvailable(0));
  EXPECT_TRUE(ads.mediation.isBannerAvailable(0));
  // The next network still has an interstitial, so the empty format is AdMob's alone.
  EXPECT_TRUE(ads.mediation.isInterstitialAvailable(1));
}

TEST(AdMediation, NoAdsStopsInterstitialsAndBannersButNotRewardedVideos) {
  Ads ads(settingsWith(R"({"noAds": true})"));
  ads.frames(1, 5.0f);
  EXPECT_FALSE(ads.mediation.isInterstitialAvailable(0));
  EXPECT_FALSE(ads.mediation.isInterstitialAvailable());
  EXPECT_FALSE(ads.mediation.isBannerAvailable(0));
  // The calls must do nothing rather than put up an ad, even though the load time has passed.
  ads.mediation.showInterstitial({});
  ads.mediation.showBanner(BannerPosition::Top, BannerType::Smart);
  EXPECT_FALSE(ads.mediation.overlay());
  EXPECT_FALSE(ads.mediation.banner());
  EXPECT_TRUE(ads.mediation.isRewardedVideoAvailable(0));
  ads.mediation.showRewardedVideo(0, [](bool) {});
  ASSERT_TRUE(ads.mediation.overlay());
  EXPECT_EQ(ads.mediation.overlay()->format, AdFormat::Rewarded);
}

TEST(AdMediation, InterstitialClosesOnlyOnceItsCloseButtonShowsAndCallsBackOnALaterFrame) {
  Ads ads(settingsWith(R"({"interstitialCloseSeconds": 2})"));
  ads.frames(1, 5.0f);
  std::string closedBy;
  long closedOn = -1;
  ads.mediation.showInterstitial(1, [&](const std::string& network) {
    closedBy = network;
    closedOn = ads.frame;
  });
  EXPECT_FALSE(ads.mediation.isInterstitialAvailable(1));  // used up, loading the next
  // No time has passed since the ad was shown and its button needs 2 s, so this close is ignored.
  ads.mediation.closeOverlay();
  EXPECT_TRUE(ads.mediation.overlay());
  ads.frames(1, 2.0f);
  ASSERT_TRUE(ads.mediation.overlay()->closable());
  const long closeFrame = ads.frame;
  ads.mediation.closeOverlay();
  EXPECT_FALSE(ads.mediation.overlay());
  // The overlay is gone at once, but the callback has not run yet; it comes with the next update,
  // one frame after closeFrame.
  EXPECT_EQ(closedBy, "");
  ads.frames(1);
  EXPECT_EQ(closedBy, "EngineAds");
  EXPECT_EQ(closedOn, closeFrame + 1);
}

TEST(AdMediation, RewardedVideoReportsWhetherItRanToItsEnd) {
  Ads ads(settingsWith(R"({"rewardedSeconds": 3})"));
  ads.frames(1, 5.0f);
  std::vector<bool> results;
  ads.mediation.showRewardedVideo(0, [&](bool completed) { results.push_back(completed); });
  ads.frames(1, 1.0f);
  // One of the three seconds has run, so two are left.
  EXPECT_EQ(ads.mediation.overlay()->secondsLeft(), 2);
  // Closed early, so the first result is false; the single frame after it delivers the callback.
  ads.mediation.closeOverlay();
  ads.frames(1);
  // Moves well past the load time before the second video is asked for.
  ads.frames(1, 5.0f);
  ads.mediation.showRewardedVideo(1, [&](bool completed) { results.push_back(completed); });
  ads.frames(1, 3.0f);  // the video ends and closes itself
  EXPECT_FALSE(ads.mediation.overlay());
  ads.frames(1);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST(AdMediation, OwnMediationPicksTheFirstReadyAdapterAndOneOverlayAtATime) {
  Ads ads(settingsWith(R"({"debug": true, "networks": {"AdMob": {"failToLoad": true}}})"));
  ads.frames(1, 5.0f);
  ads.mediation.showInterstitial();
  ASSERT_TRUE(ads.mediation.overlay());
  // AdMob comes first in the list but fails to load, so the choice falls to the next one.
  EXPECT_EQ(ads.mediation.overlay()->network, "EngineAds");
  ads.mediation.showRewardedVideo([](bool) {});
  // The interstitial is still up, so the request for a video is dropped and does not replace it.
  EXPECT_EQ(ads.mediation.overlay()->format, AdFormat::Interstitial);
  ads.mediation.showBanner(BannerPosition::Top, BannerType::Standard);
  ASSERT_TRUE(ads.mediation.banner());
  // A banner may stand beside an overlay. With AdMob failing, the next in the banner list is
  // AppLovin, not EngineAds.
  EXPECT_EQ(ads.mediation.banner()->network, "AppLovin");
  ads.mediation.hideBanner();
  EXPECT_FALSE(ads.mediation.banner());
  const auto& log = ads.mediation.screenLogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "Interstitial shown from: EngineAds"), log.end());
}

TEST(AdSettings, WrongMembersAreSkippedWithAWarning) {
  std::vector<std::string> warnings;
  const AdSettings settings = AdSettings::fromJson(
      nlohmann::json::parse(R"({"noAds": "yes", "rewardedSeconds": -1,
                               "networks": {"AdMob": {"fillRate": 2, "seed": -3, "loadSeconds": 1e40},
                                            "EngineAds": {"emptyFormats": "banner"},
                                            "Facebook": {"emptyFormats": ["video", 3, "banner"]}}})"),
      warnings);
  // One each for noAds, rewardedSeconds, fillRate, seed, loadSeconds and the formats given as a
  // text, then two for the unknown entries "video" and 3 in Facebook's list, which makes eight.
  EXPECT_EQ(warnings.size(), 8u);
  EXPECT_TRUE(settings.networks[1].emptyFormats.empty());
  EXPECT_EQ(settings.networks[3].emptyFormats, std::vector<AdFormat>{AdFormat::Banner}) << "the known one is kept";
  EXPECT_FALSE(settings.noAds);
  // No base settings are passed here, and a member that was refused keeps its value from
  // defaults().
  EXPECT_EQ(settings.rewardedSeconds, AdSettings::defaults().rewardedSeconds);
  EXPECT_EQ(settings.networks[0].fillRate, AdSettings::defaults().networks[0].fillRate);
}

}  // namespace
}  // namespace pelloran
