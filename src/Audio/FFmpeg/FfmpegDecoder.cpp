#include "Audio/FFmpeg/FfmpegDecoder.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

namespace {

std::string describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {0};
  av_strerror(code, text, sizeof(text));
  return text;
}

}  // namespace

FfmpegDecoder::FfmpegDecoder()
    : codec(nullptr),
      resampler(nullptr),
      packet(nullptr),
      frame(nullptr),
      nextSample(0),
      outChannels(0),
      outRate(0),
      lengthFrames(0),
      framesGiven(0),
      primingFrames(0),
      primingLeft(0),
      flushing(false),
      finished(true),
      pendingStart(0) {}

FfmpegDecoder::~FfmpegDecoder() { close(); }

void FfmpegDecoder::close() {
  if (resampler) swr_free(&resampler);
  if (codec) avcodec_free_context(&codec);
  if (packet) av_packet_free(&packet);
  if (frame) av_frame_free(&frame);
  pending.clear();
  pendingStart = 0;
  finished = true;
}

bool FfmpegDecoder::open(const std::string& path, std::string& error) {
  close();
  // Our own messages say what went wrong; the libraries stay quiet.
  av_log_set_level(AV_LOG_QUIET);
  if (!container.open(path, error)) return false;
  const AVCodec* decoder = avcodec_find_decoder(AV_CODEC_ID_AAC);
  if (!decoder) {
    error = "FFmpeg has no AAC decoder";
    return false;
  }
  codec = avcodec_alloc_context3(decoder);
  const std::vector<uint8_t>& config = container.audioSpecificConfig();
  if (codec) {
    codec->extradata = static_cast<uint8_t*>(av_mallocz(config.size() + AV_INPUT_BUFFER_PADDING_SIZE));
  }
  if (!codec || !codec->extradata) {
    error = "out of memory";
    close();
    return false;
  }
  std::memcpy(codec->extradata, config.data(), config.size());
  codec->extradata_size = static_cast<int>(config.size());
  codec->sample_rate = container.sampleRate();
  if (container.channelCount() > 0) av_channel_layout_default(&codec->ch_layout, container.channelCount());
  int result = avcodec_open2(codec, decoder, nullptr);
  if (result < 0) {
    error = "the decoder cannot be opened: " + describe(result);
    close();
    return false;
  }
  if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0) {
    error = "the sound stream has no sample rate or no channels";
    close();
    return false;
  }

  outRate = codec->sample_rate;
  outChannels = codec->ch_layout.nb_channels == 1 ? 1 : 2;
  // Zeroed first: the copy releases what its target held before.
  AVChannelLayout in = {};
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

  // The container counts in the track's own units, the decoder in samples.
  const int64_t units = container.timescale();
  primingFrames = av_rescale(static_cast<int64_t>(container.startTime()), outRate, units);
  lengthFrames = av_rescale(static_cast<int64_t>(container.duration()), outRate, units);
  nextSample = 0;
  primingLeft = primingFrames;
  framesGiven = 0;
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

void FfmpegDecoder::convert(const AVFrame* decoded) {
  int room = swr_get_out_samples(resampler, decoded ? decoded->nb_samples : 0);
  if (room <= 0) return;
  size_t at = pending.size();
  pending.resize(at + static_cast<size_t>(room) * outChannels);
  uint8_t* target = reinterpret_cast<uint8_t*>(pending.data() + at);
  int made = swr_convert(resampler, &target, room,
                         decoded ? const_cast<const uint8_t**>(decoded->extended_data) : nullptr,
                         decoded ? decoded->nb_samples : 0);
  made = std::max(made, 0);
  // The encoder's priming is decoded (the samples after it need it) but not given.
  int skipped = static_cast<int>(std::min<int64_t>(primingLeft, made));
  primingLeft -= skipped;
  if (skipped > 0) {
    std::memmove(pending.data() + at, pending.data() + at + static_cast<size_t>(skipped) * outChannels,
                 static_cast<size_t>(made - skipped) * outChannels * sizeof(int16_t));
  }
  pending.resize(at + static_cast<size_t>(made - skipped) * outChannels);
}

bool FfmpegDecoder::decodeMore() {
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
    // The next sample from the file; a file that cannot be read there ends.
    if (nextSample >= container.sampleCount() ||
        av_new_packet(packet, static_cast<int>(container.sampleSize(nextSample))) < 0 ||
        !container.readSample(nextSample, packet->data)) {
      av_packet_unref(packet);
      avcodec_send_packet(codec, nullptr);
      flushing = true;
      continue;
    }
    ++nextSample;
    // A damaged packet is skipped; the ones after it may still decode.
    avcodec_send_packet(codec, packet);
    av_packet_unref(packet);
  }
  return pending.size() > before;
}

int FfmpegDecoder::read(int16_t* out, int maxFrames) {
  int given = 0;
  while (given < maxFrames) {
    if (framesGiven >= lengthFrames) break;
    size_t available = (pending.size() - pendingStart) / static_cast<size_t>(outChannels);
    if (available == 0) {
      pending.clear();
      pendingStart = 0;
      if (!decodeMore()) break;
      continue;
    }
    int64_t wanted = std::min<int64_t>(maxFrames - given, lengthFrames - framesGiven);
    size_t count = std::min<size_t>(available, static_cast<size_t>(wanted));
    std::memcpy(out + static_cast<size_t>(given) * outChannels, pending.data() + pendingStart,
                count * outChannels * sizeof(int16_t));
    pendingStart += count * outChannels;
    given += static_cast<int>(count);
    framesGiven += static_cast<int64_t>(count);
  }
  if (framesGiven >= lengthFrames) {
    // The stated length is reached: whatever follows is the encoder's padding.
    finished = true;
    pending.clear();
    pendingStart = 0;
  }
  return given;
}

bool FfmpegDecoder::rewind() {
  if (!codec) return false;
  // To the first sample, priming and all: the decoder needs the priming to
  // give the first heard sample as it did the first time, so the end runs
  // into the start without a gap.
  avcodec_flush_buffers(codec);
  swr_close(resampler);
  if (swr_init(resampler) < 0) return false;
  pending.clear();
  pendingStart = 0;
  nextSample = 0;
  primingLeft = primingFrames;
  framesGiven = 0;
  flushing = false;
  finished = false;
  return true;
}

// The module's one entry point, found by name.
extern "C" __attribute__((visibility("default"))) DecoderBackend* quarvlCreateDecoder() {
  return new FfmpegDecoder();
}
