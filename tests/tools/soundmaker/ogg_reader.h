#pragma once

// Decodes the Ogg Vorbis files the sound maker writes with the system's own Vorbis decoder, so
// the tests hear what a player's device would, not the encoder's idea of its output.

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/soundmaker/wav_reader.h"

namespace pelloran::soundmaker::testing {

inline WavData readOgg(const std::filesystem::path& path) {
  WavData w;
  OggVorbis_File file{};
  if (ov_fopen(path.c_str(), &file) != 0) {
    w.problem = "not an Ogg Vorbis file";
    return w;
  }
  const vorbis_info* info = ov_info(&file, -1);
  w.sampleRate = int(info->rate);
  w.channels.assign(std::size_t(info->channels), {});
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long got = ov_read_float(&file, &pcm, 4096, &section);
    if (got == 0) break;
    if (got < 0) {
      w.problem = "damaged Vorbis data";
      ov_clear(&file);
      return w;
    }
    for (std::size_t c = 0; c < w.channels.size(); ++c) {
      for (long i = 0; i < got; ++i) {
        const float v = pcm[c][i] * 32767.0f;
        const float clamped = v > 32767.0f ? 32767.0f : (v < -32768.0f ? -32768.0f : v);
        w.channels[c].push_back(std::int16_t(clamped));
      }
    }
  }
  // A loop's guards (see the comments it names its loop in) are not part of the sound.
  std::string start;
  std::string length;
  const vorbis_comment* tags = ov_comment(&file, -1);
  for (int i = 0; i < tags->comments; ++i) {
    const std::string entry(tags->user_comments[i], std::size_t(tags->comment_lengths[i]));
    if (entry.rfind("LOOPSTART=", 0) == 0) start = entry.substr(10);
    if (entry.rfind("LOOPLENGTH=", 0) == 0) length = entry.substr(11);
  }
  if (!start.empty() && !length.empty()) {
    const std::size_t from = std::stoul(start);
    const std::size_t n = std::stoul(length);
    for (auto& c : w.channels) {
      if (from + n > c.size()) {
        w.problem = "the loop runs past the stream";
        ov_clear(&file);
        return w;
      }
      c = std::vector<std::int16_t>(c.begin() + long(from), c.begin() + long(from + n));
    }
  }
  ov_clear(&file);
  w.valid = !w.channels.empty() && !w.channels[0].empty();
  if (!w.valid) w.problem = "no samples";
  return w;
}

}  // namespace pelloran::soundmaker::testing
