/*
 * Keeps the table of sounds and turns its rows into files. Each row pairs a description with a
 * function that synthesizes the samples; encode() runs that function and picks the WAV, loop or
 * plain Ogg path from the description. renderSound() returns one file's bytes in memory, while
 * writeSoundSet() goes through the whole table, writes to disk and stops at the first failure. The
 * sets of takes are a second table that feeds only the JSON text, so its file names have to be
 * kept in step with the sound table by hand.
 */
#include "tools/soundmaker/sound_set.h"

#include <fstream>

#include "tools/soundmaker/effects.h"
#include "tools/soundmaker/music.h"
#include "tools/soundmaker/ogg_file.h"
#include "tools/soundmaker/wav_file.h"

namespace pelloran::soundmaker {
namespace {

using Channels = std::vector<Signal>;

// Vorbis quality 0.4 (80 to 115 kbit/s for this stereo music): the band of the synthesis, and
// the reverb's tails, come through without audible loss.
constexpr float kOggQuality = 0.4f;
// Two of the coder's long blocks: the smearing at a file's ends stays inside the guard.
constexpr std::size_t kLoopGuardFrames = 4096;

/// Sounds played in several takes, each a little different, so a run of the same event never
/// sounds like a machine gun; the engine picks a take and strays in pitch and volume.
struct VariantSet {
  std::string_view name;  ///< what sources ask for
  std::vector<std::string_view> files;
  double pitchCents = 0.0;  ///< a take plays up to this far above or below its pitch
  double volumeDb = 0.0;    ///< and up to this much quieter
};

// The set's own name, such as "glass_clink.wav", is no row of entries(), so nothing is rendered
// under it; the names in `files` must each be a row there. A new take therefore needs a line in
// both tables.
const std::vector<VariantSet>& variantSets() {
  static const std::vector<VariantSet> sets{
      {"bottle_break.wav",
       {"bottle_break_1.wav", "bottle_break_2.wav", "bottle_break_3.wav", "bottle_break_4.wav"},
       60.0,
       2.0},
      {"glass_clink.wav",
       {"glass_clink_1.wav", "glass_clink_2.wav", "glass_clink_3.wav", "glass_clink_4.wav"},
       80.0,
       2.5},
      {"ball_tap_hard.wav",
       {"ball_tap_hard_1.wav", "ball_tap_hard_2.wav", "ball_tap_hard_3.wav"},
       50.0,
       1.5},
      {"ball_tap_soft.wav",
       {"ball_tap_soft_1.wav", "ball_tap_soft_2.wav", "ball_tap_soft_3.wav"},
       50.0,
       1.5},
      {"ball_to_bottle.wav",
       {"ball_to_bottle_1.wav", "ball_to_bottle_2.wav", "ball_to_bottle_3.wav"},
       60.0,
       1.5},
      {"block_hit.wav", {"block_hit_1.wav", "block_hit_2.wav", "block_hit_3.wav"}, 40.0, 1.0},
  };
  return sets;
}

// The maker is a template argument, not a captured value, so each instantiation is an ordinary
// function whose address fits Entry::make.
template <Signal (*Make)()>
Channels mono() {
  return {Make()};
}

// Fixes the take number at compile time, which lets a maker with a parameter share the
// parameterless signature of Entry::make.
template <Signal (*Make)(int), int Take>
Channels take() {
  return {Make(Take)};
}

template <Stereo (*Make)()>
Channels stereo() {
  Stereo s = Make();
  // Left goes first: the position in the vector is the channel's number for the encoder.
  return {std::move(s.left), std::move(s.right)};
}

struct Entry {
  SoundInfo info;
  // Must deliver as many signals as info.channels says; encode() goes by the signals and does not
  // compare the two.
  Channels (*make)();
};

constexpr SoundInfo music(std::string_view name) {
  return {name, SoundKind::Loop, SoundFormat::OggVorbis, kMusicRate, 2};
}
// Stored as Ogg like the music but of kind Effect, so encode() sends it down the plain path,
// without loop guard frames.
constexpr SoundInfo jingle(std::string_view name) {
  return {name, SoundKind::Effect, SoundFormat::OggVorbis, kEffectRate, 2};
}
constexpr SoundInfo effect(std::string_view name) {
  return {name, SoundKind::Effect, SoundFormat::Wav, kEffectRate, 1};
}

// The row order is the order of soundList() and of writing. The names are string literals, so the
// views in SoundInfo stay valid for the whole run.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> list{
      {music("music_menu.ogg"), stereo<makeMenuMusic>},
      {music("music_forest.ogg"), stereo<makeForestMusic>},
      {music("music_desert.ogg"), stereo<makeDesertMusic>},
      {music("music_snow.ogg"), stereo<makeSnowMusic>},
      {jingle("level_cleared.ogg"), stereo<makeLevelCleared>},
      {jingle("level_failed.ogg"), stereo<makeLevelFailed>},
      {effect("ui_click.wav"), mono<makeClick>},
      {effect("band_stretch.wav"), mono<makeBandStretch>},
      {effect("ball_tap_soft_1.wav"), take<makeTapSoft, 1>},
      {effect("ball_tap_soft_2.wav"), take<makeTapSoft, 2>},
      {effect("ball_tap_soft_3.wav"), take<makeTapSoft, 3>},
      {effect("ball_tap_hard_1.wav"), take<makeTapHard, 1>},
      {effect("ball_tap_hard_2.wav"), take<makeTapHard, 2>},
      {effect("ball_tap_hard_3.wav"), take<makeTapHard, 3>},
      {effect("glass_clink_1.wav"), take<makeGlassClink, 1>},
      {effect("glass_clink_2.wav"), take<makeGlassClink, 2>},
      {effect("glass_clink_3.wav"), take<makeGlassClink, 3>},
      {effect("glass_clink_4.wav"), take<makeGlassClink, 4>},
      {effect("ball_to_bottle_1.wav"), take<makeBallToBottle, 1>},
      {effect("ball_to_bottle_2.wav"), take<makeBallToBottle, 2>},
      {effect("ball_to_bottle_3.wav"), take<makeBallToBottle, 3>},
      {effect("bottle_break_1.wav"), take<makeBottleBreak, 1>},
      {effect("bottle_break_2.wav"), take<makeBottleBreak, 2>},
      {effect("bottle_break_3.wav"), take<makeBottleBreak, 3>},
      {effect("bottle_break_4.wav"), take<makeBottleBreak, 4>},
      {effect("block_hit_1.wav"), take<makeBlockHit, 1>},
      {effect("block_hit_2.wav"), take<makeBlockHit, 2>},
      {effect("block_hit_3.wav"), take<makeBlockHit, 3>},
      {effect("star.wav"), mono<makeStar>},
      {effect("ball_throw.wav"), mono<makeThrow>},
  };
  return list;
}

// An empty result means failure to writeSoundSet(). Only the Ogg encoders are handed `error`; the
// WAV path leaves it as it was.
std::vector<std::uint8_t> encode(const Entry& e, std::string& error) {
  const Channels channels = e.make();
  // Takes the first channel alone, so a WAV row has to be mono; further channels would be dropped
  // silently.
  if (e.info.format == SoundFormat::Wav) return encodeWav(channels.front(), e.info.sampleRate);
  if (e.info.kind == SoundKind::Loop)
    return encodeOggLoop(channels, e.info.sampleRate, kOggQuality, kLoopGuardFrames, error);
  return encodeOggVorbis(channels, e.info.sampleRate, kOggQuality, {}, error);
}

// Fixed-point text for a number the file carries: no locale, no float printing differences.
std::string tenths(double value) {
  // The cast truncates towards zero, so half a unit is added first to round to the nearest tenth:
  // 2.5 becomes 25.5, then 25, and is printed as "2", ".", "5". A whole number keeps its decimal:
  // 60.0 gives "60.0".
  const auto t = static_cast<long long>(value * 10.0 + (value < 0.0 ? -0.5 : 0.5));
  return std::to_string(t / 10) + "." + std::to_string((t < 0 ? -t : t) % 10);
}

bool writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size,
               std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so a late failure such as a full disk shows in the stream's state
  // before it is tested. A failed open sets the same state, which is why one test at the end
  // covers all the steps.
  out.close();
  if (!out) error = "cannot write " + path.string();
  return static_cast<bool>(out);
}

}  // namespace

const std::vector<SoundInfo>& soundList() {
  // Copied from entries() once, on the first call; later calls return the same vector, so
  // references to it stay valid.
  static const std::vector<SoundInfo> list = [] {
    std::vector<SoundInfo> out;
    for (const Entry& e : entries()) out.push_back(e.info);
    return out;
  }();
  return list;
}

std::vector<std::uint8_t> renderSound(std::string_view fileName) {
  for (const Entry& e : entries()) {
    std::string error;
    // The match is exact, so a single take has to be asked for by its full name,
    // "glass_clink_1.wav". The encoder's message is dropped here: a failed encoding looks to the
    // caller like an unknown name.
    if (e.info.fileName == fileName) return encode(e, error);
  }
  return {};
}

std::string variantsJson() {
  std::string text = "{\n";
  const auto& sets = variantSets();
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const VariantSet& v = sets[i];
    // Names go in unescaped, so they must hold no quotes, backslashes or control characters.
    text += "  \"" + std::string(v.name) + "\": {\"files\": [";
    for (std::size_t f = 0; f < v.files.size(); ++f) {
      // The separator comes before each name but the first, since JSON allows no trailing comma;
      // the sets below get theirs by testing for the last index.
      text += (f ? ", \"" : "\"") + std::string(v.files[f]) + "\"";
    }
    text += "], \"pitchCents\": " + tenths(v.pitchCents) + ", \"volumeDb\": " + tenths(v.volumeDb) +
            "}" + (i + 1 < sets.size() ? ",\n" : "\n");
  }
  return text + "}\n";
}

bool writeSoundSet(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Tests the error code, not the return value, because create_directories also returns false when
  // the directory already exists.
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  for (const Entry& e : entries()) {
    const std::vector<std::uint8_t> bytes = encode(e, error);
    if (bytes.empty()) {
      // Puts the file's name before the encoder's reason, which alone would not tell which sound
      // failed. Files written earlier in the run stay on disk.
      error = std::string(e.info.fileName) + ": " + error;
      return false;
    }
    if (!writeFile(dir / std::string(e.info.fileName), bytes.data(), bytes.size(), error))
      return false;
  }
  // Written last, so a run that fails on a sound leaves the variants file untouched.
  const std::string variants = variantsJson();
  return writeFile(dir / std::string(kVariantsFile),
                   reinterpret_cast<const std::uint8_t*>(variants.data()), variants.size(), error);
}

}  // namespace pelloran::soundmaker
