#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelloran::soundmaker {

/// Encodes one or two channels of samples in [-1, 1] (same length) as an Ogg Vorbis file at a
/// quality (-0.1 .. 1), with comments ("NAME=value"). The same samples give the same bytes on
/// every run: the stream's serial number is fixed and the comments are only the given ones and
/// the encoder's own vendor line. Empty and `error` set when the encoder refuses the settings.
std::vector<std::uint8_t> encodeOggVorbis(const std::vector<std::vector<double>>& channels,
                                          int sampleRate, float quality,
                                          const std::vector<std::string>& comments,
                                          std::string& error);

/// Encodes a seamless loop so that it stays seamless: a lossy coder treats a file's two ends as
/// edges and smears them, so the file carries `guardFrames` of the loop's end before its start
/// and of its start after its end, and comments LOOPSTART and LOOPLENGTH (in frames) that say
/// which samples are the loop. A decoder that reads them keeps only those.
std::vector<std::uint8_t> encodeOggLoop(const std::vector<std::vector<double>>& channels,
                                        int sampleRate, float quality, std::size_t guardFrames,
                                        std::string& error);

}  // namespace pelloran::soundmaker
