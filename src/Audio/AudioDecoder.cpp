/*
 * Decodes the best sound stream of a media file through FFmpeg into interleaved 16-bit samples,
 * mono or stereo, at the stream's own rate. open() builds the chain of container, decoder and
 * converter and decodes the first samples into pending. read() copies out of pending and, when
 * that runs dry, calls decodeMore(), which feeds packets to the decoder and passes its frames
 * through convert(). The finished flag ends the supply until rewind() or another open() clears it.
 */
#include "Audio/AudioDecoder.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {

std::string describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {0};
  av_strerror(code, text, sizeof(text));
  return text;
}

}  // namespace

// finished starts true, so decodeMore() touches no codec before open() succeeds. INT64_MIN is the
// value of AV_NOPTS_VALUE: no first packet seen yet.
AudioDecoder::AudioDecoder()
    : format(nullptr),
      codec(nullptr),
      resampler(nullptr),
      packet(nullptr),
      frame(nullptr),
      streamIndex(-1),
      outChannels(0),
      outRate(0),
      lengthFrames(-1),
      framesGiven(0),
      firstTimestamp(INT64_MIN),
      flushing(false),
      finished(true),
      pendingStart(0) {}

AudioDecoder::~AudioDecoder() { close(); }

// Works from any half-built state, so each failure in open() can call it. The FFmpeg free
// functions null the pointers they are given, which makes a second call harmless.
void AudioDecoder::close() {
  if (resampler) swr_free(&resampler);
  if (codec) avcodec_free_context(&codec);
  if (format) avformat_close_input(&format);
  if (packet) av_packet_free(&packet);
  if (frame) av_frame_free(&frame);
  pending.clear();
  pendingStart = 0;
  finished = true;
}

bool AudioDecoder::open(const std::string& path, std::string& error) {
  close();
  // Our own messages say what went wrong; the libraries stay quiet.
  av_log_set_level(AV_LOG_QUIET);
  int result = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
  if (result < 0) {
    error = describe(result);
    format = nullptr;
    return false;
  }
  result = avformat_find_stream_info(format, nullptr);
  if (result < 0) {
    error = describe(result);
    close();
    return false;
  }
  const AVCodec* decoder = nullptr;
  streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (streamIndex < 0 || !decoder) {
    error = "no sound stream in the file";
    close();
    return false;
  }
  AVStream* stream = format->streams[streamIndex];
  codec = avcodec_alloc_context3(decoder);
  if (!codec || avcodec_parameters_to_context(codec, stream->codecpar) < 0 ||
      (result = avcodec_open2(codec, decoder, nullptr)) < 0) {
    error = codec ? "the decoder cannot be opened: " + describe(result) : "out of memory";
    close();
    return false;
  }
  // Both values are needed below: the rate sets the output rate and the time base of the length,
  // the channels the converter's input layout.
  if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0) {
    error = "the sound stream has no sample rate or no channels";
    close();
    return false;
  }

  outRate = codec->sample_rate;
  // Mono stays mono; anything wider is mixed to stereo, so a 6-channel stream gives 2.
  outChannels = codec->ch_layout.nb_channels == 1 ? 1 : 2;
  // Zeroed first: the copy releases what its target held before.
  AVChannelLayout in = {};
  // An unspecified order carries only a channel count, so the usual layout for that count is
  // taken.
  if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    av_channel_layout_default(&in, codec->ch_layout.nb_channels);
  } else {
    av_channel_layout_copy(&in, &codec->ch_layout);
  }
  AVChannelLayout out = {};
  av_channel_layout_default(&out, outChannels);
  result = swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_S16, outRate, &in,
                               codec->sample_fmt, codec->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&in);
  av_channel_layout_uninit(&out);
  if (result < 0 || (result = swr_init(resampler)) < 0) {
    error = "the samples cannot be converted: " + describe(result);
    close();
    return false;
  }
  packet = av_packet_alloc();
  frame = av_frame_alloc();
  if (!packet || !frame) {
    error = "out of memory";
    close();
    return false;
  }

  // -1 means the length is unknown and read() goes on until the decoder ends. Otherwise it is in
  // output frames: a duration of 2000 in a 1/1000 time base at 44100 Hz gives 88200.
  lengthFrames = -1;
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
    lengthFrames = av_rescale_q(stream->duration, stream->time_base, AVRational{1, outRate});
  }
  framesGiven = 0;
  firstTimestamp = AV_NOPTS_VALUE;
  flushing = false;
  finished = false;
  // A file that opens but gives no sound at all is as good as broken.
  if (!decodeMore()) {
    error = "no sound could be decoded";
    close();
    return false;
  }
  return true;
}

void AudioDecoder::convert(const AVFrame* decoded) {
  // An upper bound, counting what the converter already holds. pending grows to it and is cut back
  // to the frames really made: in stereo, room for 1100 but 1024 made leaves 2048 new values.
  int room = swr_get_out_samples(resampler, decoded ? decoded->nb_samples : 0);
  if (room <= 0) return;
  size_t at = pending.size();
  pending.resize(at + static_cast<size_t>(room) * outChannels);
  uint8_t* target = reinterpret_cast<uint8_t*>(pending.data() + at);
  int made = swr_convert(resampler, &target, room,
                         decoded ? const_cast<const uint8_t**>(decoded->extended_data) : nullptr,
                         decoded ? decoded->nb_samples : 0);
  pending.resize(at + static_cast<size_t>(std::max(made, 0)) * outChannels);
}

// Runs until pending has grown or the stream has ended; one packet may yield nothing yet. Frames
// are taken out before a packet goes in, so the decoder has room whenever one is sent.
bool AudioDecoder::decodeMore() {
  size_t before = pending.size();
  while (!finished && pending.size() == before) {
    int result = avcodec_receive_frame(codec, frame);
    if (result == 0) {
      convert(frame);
      av_frame_unref(frame);
      continue;
    }
    if (result == AVERROR_EOF) {
      convert(nullptr);  // what the converter still holds
      finished = true;
      break;
    }
    if (result != AVERROR(EAGAIN)) {
      // A broken stream ends where it breaks.
      finished = true;
      break;
    }
    if (flushing) {
      finished = true;
      break;
    }
    result = av_read_frame(format, packet);
    if (result < 0) {
      // A null packet starts draining: the decoder hands over the frames it still holds, then
      // reports the end. A read error is treated like the end of the file.
      avcodec_send_packet(codec, nullptr);
      flushing = true;
      continue;
    }
    if (packet->stream_index == streamIndex) {
      if (firstTimestamp == AV_NOPTS_VALUE) {
        firstTimestamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
      }
      // A damaged packet is skipped; the ones after it may still decode.
      avcodec_send_packet(codec, packet);
    }
    av_packet_unref(packet);
  }
  return pending.size() > before;
}

// Returns frames, not single values; out must hold maxFrames * outChannels. Fewer than maxFrames
// means the sound has ended.
int AudioDecoder::read(int16_t* out, int maxFrames) {
  int given = 0;
  while (given < maxFrames) {
    if (lengthFrames >= 0 && framesGiven >= lengthFrames) break;
    size_t available = (pending.size() - pendingStart) / static_cast<size_t>(outChannels);
    if (available == 0) {
      pending.clear();
      pendingStart = 0;
      if (!decodeMore()) break;
      continue;
    }
    int64_t wanted = maxFrames - given;
    // With a length of 5000 and reads of 4096, the second read gives 904 and the third 0.
    if (lengthFrames >= 0) wanted = std::min<int64_t>(wanted, lengthFrames - framesGiven);
    size_t count = std::min<size_t>(available, static_cast<size_t>(wanted));
    std::memcpy(out + static_cast<size_t>(given) * outChannels, pending.data() + pendingStart,
                count * outChannels * sizeof(int16_t));
    pendingStart += count * outChannels;
    given += static_cast<int>(count);
    framesGiven += static_cast<int64_t>(count);
  }
  if (lengthFrames >= 0 && framesGiven >= lengthFrames) {
    // The stated length is reached: whatever follows is the encoder's padding.
    finished = true;
    pending.clear();
    pendingStart = 0;
  }
  return given;
}

bool AudioDecoder::rewind() {
  if (!format) return false;
  // To the first packet, which may lie before 0: an AAC file's first packet
  // carries the encoder's priming, which the container says to skip only
  // when the decoding starts there. Seeking to 0 would start a packet later,
  // with a gap of silence where the loop goes round.
  int64_t start = firstTimestamp != AV_NOPTS_VALUE ? firstTimestamp : 0;
  if (av_seek_frame(format, streamIndex, start, AVSEEK_FLAG_BACKWARD) < 0) return false;
  // Clears the old position's frames and the drained state, in which the decoder would accept no
  // more packets.
  avcodec_flush_buffers(codec);
  // Closing and initialising again drops samples held from before the seek but keeps the
  // conversion settings.
  swr_close(resampler);
  if (swr_init(resampler) < 0) return false;
  pending.clear();
  pendingStart = 0;
  framesGiven = 0;
  flushing = false;
  finished = false;
  return true;
}

// Starts at the current position, not the beginning. The outChannels test keeps read() from
// dividing by zero when nothing was ever opened.
std::vector<int16_t> AudioDecoder::readAll() {
  std::vector<int16_t> all;
  std::vector<int16_t> chunk(4096 * static_cast<size_t>(std::max(outChannels, 1)));
  int got;
  while (outChannels > 0 && (got = read(chunk.data(), 4096)) > 0) {
    all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<size_t>(got) * outChannels);
  }
  return all;
}
