/*
 * Turns sample arrays into complete Ogg Vorbis files held in memory, using libvorbis and libogg. A
 * loop is first padded with its own ends, then takes the same path as a plain signal: the input is
 * checked, a local encoder writes its header pages, takes the samples block by block and collects
 * finished pages as bytes. An encoder serves one file only, since writing the samples also closes
 * the stream.
 */
#include "tools/soundmaker/ogg_file.h"

#include <vorbis/vorbisenc.h>

#include <cstddef>
#include <cstring>

namespace pelloran::soundmaker {
namespace {

// Any fixed number: a random serial, as command-line encoders use, would change the bytes.
constexpr int kStreamSerial = 0x50454c4c;
// Frames handed over per round; the last round takes the rest, so 10000 frames go in as 4096, 4096
// and 1808.
constexpr std::size_t kBlockFrames = 4096;

/// The encoder's state, torn down in reverse order of set-up whatever happens.
class VorbisEncoder {
 public:
  // These two are set up unconditionally, so the destructor clears them without a flag; the other
  // three each need one.
  VorbisEncoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~VorbisEncoder() {
    if (streamReady) ogg_stream_clear(&stream);
    if (blockReady) vorbis_block_clear(&block);
    if (dspReady) vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // A copy would share the libraries' internal pointers, and both destructors would free them.
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  // Stops at the first step that fails; the ready flags then tell the destructor how far set-up
  // got. The encoder must not be written to after a false return.
  bool start(int channels, int sampleRate, float quality,
             const std::vector<std::string>& comments) {
    for (const std::string& c : comments) vorbis_comment_add(&comment, c.c_str());
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0) return false;
    dspReady = vorbis_analysis_init(&dsp, &info) == 0;
    if (!dspReady) return false;
    blockReady = vorbis_block_init(&dsp, &block) == 0;
    if (!blockReady) return false;
    streamReady = ogg_stream_init(&stream, kStreamSerial) == 0;
    if (!streamReady) return false;
    ogg_packet id{};
    ogg_packet commentPacket{};
    ogg_packet books{};
    if (vorbis_analysis_headerout(&dsp, &comment, &id, &commentPacket, &books) != 0) return false;
    // Vorbis fixes this order: identification, comments, then the codebooks a decoder needs before
    // any audio.
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &books);
    // The headers end their page, so audio always starts on a page of its own.
    ogg_page page{};
    while (ogg_stream_flush(&stream, &page) != 0) append(page);
    return true;
  }

  // Call once, after start has succeeded, with at least one channel and all of equal length.
  void write(const std::vector<std::vector<double>>& channels) {
    const std::size_t frames = channels.front().size();
    for (std::size_t at = 0; at < frames; at += kBlockFrames) {
      const std::size_t n = frames - at < kBlockFrames ? frames - at : kBlockFrames;
      // Asked for anew each round, because the library owns this storage and may move it between
      // calls.
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (std::size_t c = 0; c < channels.size(); ++c) {
        for (std::size_t i = 0; i < n; ++i) buffer[c][i] = static_cast<float>(channels[c][at + i]);
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      drain();
    }
    // Without this the encoder would hold back its last samples and no packet would carry the
    // end-of-stream mark.
    vorbis_analysis_wrote(&dsp, 0);  // end of stream
    drain();
  }

  std::vector<std::uint8_t> bytes;

 private:
  // Copies at once: the page only points into the stream's memory, which later calls reuse.
  void append(const ogg_page& page) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  }

  // Moves everything now ready from blocks to packets to pages. The encoder needs some samples
  // ahead, so a round may yield nothing and leave its audio for a later call.
  void drain() {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is taken here because the block goes through the bitrate manager, which hands
      // packets out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet{};
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        ogg_page page{};
        // Once the last packet is in, pageout also gives the final, partly filled page.
        while (ogg_stream_pageout(&stream, &page) != 0) append(page);
      }
    }
  }

  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool dspReady = false;
  bool blockReady = false;
  bool streamReady = false;
};

}  // namespace

std::vector<std::uint8_t> encodeOggVorbis(const std::vector<std::vector<double>>& channels,
                                          int sampleRate, float quality,
                                          const std::vector<std::string>& comments,
                                          std::string& error) {
  // Emptiness is tested first, as the later tests read the first channel.
  if (channels.empty() || channels.size() > 2 || channels.front().empty() ||
      (channels.size() == 2 && channels[1].size() != channels[0].size())) {
    error = "Ogg Vorbis needs one or two channels of equal, non-zero length";
    return {};
  }
  VorbisEncoder encoder;
  if (!encoder.start(static_cast<int>(channels.size()), sampleRate, quality, comments)) {
    error = "the Vorbis encoder refused " + std::to_string(channels.size()) + " channels at " +
            std::to_string(sampleRate) + " Hz, quality " + std::to_string(quality);
    return {};
  }
  encoder.write(channels);
  // A member is not moved implicitly on return; without the move the whole file would be copied.
  return std::move(encoder.bytes);
}

// With 1000 frames and a guard of 100, each channel becomes frames 900 to 999, 0 to 999, then 0 to
// 99: 1200 in all, with LOOPSTART=100 and LOOPLENGTH=1000.
std::vector<std::uint8_t> encodeOggLoop(const std::vector<std::vector<double>>& channels,
                                        int sampleRate, float quality, std::size_t guardFrames,
                                        std::string& error) {
  const std::size_t length = channels.empty() ? 0 : channels.front().size();
  // A guard as long as the loop still works; a longer one would put the iterators below outside
  // the channel. No channels with a zero guard passes here and is refused by encodeOggVorbis.
  if (guardFrames > length) {
    error = "a loop shorter than its guard";
    return {};
  }
  std::vector<std::vector<double>> guarded;
  for (const std::vector<double>& c : channels) {
    std::vector<double> g(c.end() - static_cast<std::ptrdiff_t>(guardFrames), c.end());
    g.insert(g.end(), c.begin(), c.end());
    g.insert(g.end(), c.begin(), c.begin() + static_cast<std::ptrdiff_t>(guardFrames));
    guarded.push_back(std::move(g));
  }
  return encodeOggVorbis(
      guarded, sampleRate, quality,
      {"LOOPSTART=" + std::to_string(guardFrames), "LOOPLENGTH=" + std::to_string(length)}, error);
}

}  // namespace pelloran::soundmaker
