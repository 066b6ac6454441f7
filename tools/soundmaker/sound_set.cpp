/*
 * Keeps one table that ties each file name to its kind, sample rate and the function that renders
 * it. The public list, the rendering of a single sound and the writing of the whole set all read
 * that table, so a new row reaches all three. Samples pass from the row's function through
 * encodeWav to bytes.
 */
#include "tools/soundmaker/sound_set.h"

#include <fstream>

#include "tools/soundmaker/effects.h"
#include "tools/soundmaker/music.h"
#include "tools/soundmaker/wav_file.h"

namespace pelloran::soundmaker {
namespace {

// The function takes no rate, so info.sampleRate must match the rate it renders at; the value only
// labels the WAV header.
struct Entry {
  SoundInfo info;
  Signal (*make)();
};

// Built on first use and kept for the whole run. Row order is also the order of soundList() and of
// writing, and the names are string literals, so the views to them stay valid.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> list{
      {{"music_menu.wav", SoundKind::Loop, kMusicRate}, makeMenuMusic},
      {{"music_forest.wav", SoundKind::Loop, kMusicRate}, makeForestMusic},
      {{"music_desert.wav", SoundKind::Loop, kMusicRate}, makeDesertMusic},
      {{"music_snow.wav", SoundKind::Loop, kMusicRate}, makeSnowMusic},
      {{"level_cleared.wav", SoundKind::Effect, kEffectRate}, makeLevelCleared},
      {{"level_failed.wav", SoundKind::Effect, kEffectRate}, makeLevelFailed},
      {{"ui_click.wav", SoundKind::Effect, kEffectRate}, makeClick},
      {{"band_stretch.wav", SoundKind::Effect, kEffectRate}, makeBandStretch},
      {{"ball_tap_soft.wav", SoundKind::Effect, kEffectRate}, makeTapSoft},
      {{"ball_tap_hard.wav", SoundKind::Effect, kEffectRate}, makeTapHard},
      {{"glass_clink.wav", SoundKind::Effect, kEffectRate}, makeGlassClink},
      {{"ball_to_bottle.wav", SoundKind::Effect, kEffectRate}, makeBallToBottle},
      {{"bottle_break.wav", SoundKind::Effect, kEffectRate}, makeBottleBreak},
      {{"block_hit.wav", SoundKind::Effect, kEffectRate}, makeBlockHit},
      {{"star.wav", SoundKind::Effect, kEffectRate}, makeStar},
      {{"ball_throw.wav", SoundKind::Effect, kEffectRate}, makeThrow},
  };
  return list;
}

}  // namespace

const std::vector<SoundInfo>& soundList() {
  static const std::vector<SoundInfo> list = [] {
    std::vector<SoundInfo> out;
    for (const Entry& e : entries()) out.push_back(e.info);
    return out;
  }();
  return list;
}

// Renders afresh on each call, as nothing is cached. Only an exact file name matches.
std::vector<std::uint8_t> renderSound(std::string_view fileName) {
  for (const Entry& e : entries()) {
    if (e.info.fileName == fileName) return encodeWav(e.make(), e.info.sampleRate);
  }
  return {};
}

// Stops at the first failure and leaves the files already written in place. The error text is set
// only when false is returned. Existing files of the same name are overwritten.
bool writeSoundSet(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  for (const Entry& e : entries()) {
    const std::vector<std::uint8_t> bytes = encodeWav(e.make(), e.info.sampleRate);
    const std::filesystem::path path = dir / std::string(e.info.fileName);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes buffered bytes, so a disk that fills up late is still
    // noticed. A file that could not be opened is caught by the same test.
    out.close();
    if (!out) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace pelloran::soundmaker
