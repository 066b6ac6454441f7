#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pelloran::soundmaker {

/// Whether a sound plays once or repeats without a break.
enum class SoundKind { Effect, Loop };

/// One file of the game's sound set.
struct SoundInfo {
  std::string_view fileName;  ///< name inside content/sounds
  SoundKind kind = SoundKind::Effect;
  int sampleRate = 44100;
};

/// Every sound of the game, in a fixed order.
const std::vector<SoundInfo>& soundList();

/// Renders one sound as the bytes of its WAV file; empty for a name not in the list.
std::vector<std::uint8_t> renderSound(std::string_view fileName);

/// Writes every sound into dir (created if missing). On failure returns false and says why.
bool writeSoundSet(const std::filesystem::path& dir, std::string& error);

}  // namespace pelloran::soundmaker
