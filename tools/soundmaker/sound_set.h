#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pelloran::soundmaker {

/// Whether a sound plays once or repeats without a break.
enum class SoundKind { Effect, Loop };

/// How a sound is stored: short effects as PCM WAV, which costs nothing to decode; music and
/// jingles as Ogg Vorbis, a tenth of the size.
enum class SoundFormat { Wav, OggVorbis };

/// One file of the game's sound set.
struct SoundInfo {
  std::string_view fileName;  ///< name inside content/sounds
  SoundKind kind = SoundKind::Effect;
  SoundFormat format = SoundFormat::Wav;
  int sampleRate = 44100;
  int channels = 1;
};

/// Every sound of the game, in a fixed order.
const std::vector<SoundInfo>& soundList();

/// Renders one sound as the bytes of its file; empty for a name not in the list.
std::vector<std::uint8_t> renderSound(std::string_view fileName);

/// The name of the variants file written beside the sounds.
inline constexpr std::string_view kVariantsFile = "variants.json";
/// The variants file's text: for each sound played in several takes, its files and how far a
/// take's pitch and volume may stray.
std::string variantsJson();

/// Writes every sound and the variants file into dir (created if missing). On failure returns
/// false and says why.
bool writeSoundSet(const std::filesystem::path& dir, std::string& error);

}  // namespace pelloran::soundmaker
