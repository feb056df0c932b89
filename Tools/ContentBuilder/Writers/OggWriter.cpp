/*
 * Encodes 16-bit PCM into an in-memory Ogg Vorbis stream. OggEncoder holds the libvorbis and
 * libogg states. Start sets up VBR encoding and puts the three header packets on pages of their
 * own. Feed turns each block of interleaved samples into per-channel floats and drains every
 * finished packet into pages. Take hands over the collected bytes. EncodeOggVorbis feeds
 * 4096-frame blocks, then one empty Feed that ends the stream so the last packets come out.
 */
#include "Tools/ContentBuilder/Writers/OggWriter.h"

#include <vorbis/vorbisenc.h>

namespace {

class OggEncoder {
 public:
  OggEncoder() {
    vorbis_info_init(&m_Info);
    vorbis_comment_init(&m_Comment);
  }
  ~OggEncoder() {
    // The analysis, block and stream states are set up only once vorbis_encode_init_vbr has
    // succeeded in Start, so only then are they cleared. Info and comment always come from the
    // constructor.
    if (m_bStarted) {
      ogg_stream_clear(&m_Stream);
      vorbis_block_clear(&m_Block);
      vorbis_dsp_clear(&m_Dsp);
    }
    vorbis_comment_clear(&m_Comment);
    vorbis_info_clear(&m_Info);
  }

  bool Start(uint16_t channels, uint32_t rate, float quality) {
    if (vorbis_encode_init_vbr(&m_Info, channels, static_cast<long>(rate), quality) != 0) return false;
    vorbis_analysis_init(&m_Dsp, &m_Info);
    vorbis_block_init(&m_Dsp, &m_Block);
    ogg_stream_init(&m_Stream, 1);
    m_bStarted = true;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&m_Dsp, &m_Comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&m_Stream, &header);
    ogg_stream_packetin(&m_Stream, &comments);
    ogg_stream_packetin(&m_Stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&m_Stream, &page) != 0) Append(page);
    return true;
  }

  // Feeds frames in blocks; an empty call marks the end of the stream.
  void Feed(const int16_t* interleaved, size_t frames, uint16_t channels) {
    float** input = vorbis_analysis_buffer(&m_Dsp, static_cast<int>(frames));
    for (size_t i = 0; i < frames; ++i) {
      for (uint16_t channel = 0; channel < channels; ++channel) {
        // Scales -32768..32767 into -1..1 and deinterleaves: frame i of channel c sits at i *
        // channels + c.
        input[channel][i] = static_cast<float>(interleaved[i * channels + channel]) / 32768.0f;
      }
    }
    // A count of zero here tells the analysis that input has ended, so blockout can release the
    // last blocks.
    vorbis_analysis_wrote(&m_Dsp, static_cast<int>(frames));
    Drain();
  }

  std::vector<uint8_t> Take() { return std::move(m_Bytes); }

 private:
  void Drain() {
    // Each ready block is analysed and passed through the bitrate manager. Its packets go into the
    // stream, and pageout appends only the pages that libogg declares complete.
    while (vorbis_analysis_blockout(&m_Dsp, &m_Block) == 1) {
      vorbis_analysis(&m_Block, nullptr);
      vorbis_bitrate_addblock(&m_Block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&m_Dsp, &packet) == 1) {
        ogg_stream_packetin(&m_Stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&m_Stream, &page) != 0) Append(page);
      }
    }
  }

  void Append(const ogg_page& page) {
    m_Bytes.insert(m_Bytes.end(), page.header, page.header + page.header_len);
    m_Bytes.insert(m_Bytes.end(), page.body, page.body + page.body_len);
  }

  vorbis_info m_Info;
  vorbis_comment m_Comment;
  vorbis_dsp_state m_Dsp;
  vorbis_block m_Block;
  ogg_stream_state m_Stream;
  bool m_bStarted = false;
  std::vector<uint8_t> m_Bytes;
};

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& interleaved, uint16_t channels, uint32_t rate,
                                     float quality) {
  OggEncoder encoder;
  // Zero channels is refused here, before the division by channels below.
  if (channels == 0 || !encoder.Start(channels, rate, quality)) return {};
  const size_t kBlockFrames = 4096;
  // Samples left over that don't fill a whole frame are dropped by the integer division.
  const size_t frames = interleaved.size() / channels;
  for (size_t done = 0; done < frames; done += kBlockFrames) {
    const size_t count = frames - done < kBlockFrames ? frames - done : kBlockFrames;
    encoder.Feed(interleaved.data() + done * channels, count, channels);
  }
  encoder.Feed(nullptr, 0, channels);
  return encoder.Take();
}
