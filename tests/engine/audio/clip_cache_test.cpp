// Engines without a sound device that share a ClipCache read and decode each sound once: a tool
// that plays a level thousands of times must not decode its music every play.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_cache.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

EngineConfig sharing(const testing::TempDir& content, std::shared_ptr<ClipCache> clips) {
  EngineConfig config;
  config.contentDir = content.str();
  config.clips = std::move(clips);
  return config;
}

TEST(ClipCache, ASecondEngineTakesTheClipWithoutReadingTheFile) {
  testing::TempDir content;
  const std::filesystem::path file = content.path() / "sounds" / "music.wav";
  testing::writeFile(file, testing::monoWav(22050, 4410));
  const auto clips = std::make_shared<ClipCache>();
  {
    testing::HeadlessEngine first(sharing(content, clips));
    ASSERT_TRUE(first->audio().clip("music.wav").loaded);
  }
  // Gone from disk: only the shared facts can give the second engine its clip.
  std::filesystem::remove(file);
  testing::HeadlessEngine second(sharing(content, clips));
  const AudioClip& clip = second->audio().clip("music.wav");
  EXPECT_TRUE(clip.loaded);
  EXPECT_EQ(clip.frames, 4410u);
  EXPECT_NEAR(clip.length, 0.2, 1e-9);

  testing::HeadlessEngine alone(sharing(content, nullptr));
  EXPECT_FALSE(alone->audio().clip("music.wav").loaded);
}

TEST(ClipCache, KeepsNoClipThatHoldsADeviceBuffer) {
  ClipCache cache;
  AudioClip onDevice;
  onDevice.loaded = true;
  onDevice.buffer = 7;
  cache.keep("a.wav", onDevice);
  EXPECT_EQ(cache.find("a.wav"), nullptr);
}

}  // namespace
}  // namespace pelloran
