#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Audio/DecoderBackend.h"
#include "Audio/Mp4/Mp4Reader.h"

struct AVCodecContext;
struct SwrContext;
struct AVPacket;
struct AVFrame;

// Built into its own shared object (quarvl_ffmpeg.so), which AudioDecoder
// loads when the first such file is opened: FFmpeg's libraries bring in over
// a hundred more, which the program then does not map at start.
//
// Decodes the AAC sound of an ".m4a" file (the music) into interleaved
// signed 16-bit samples at the file's own rate, mono or stereo (files with
// more channels are mixed down to stereo). Our own Mp4Reader reads the
// container and hands the samples one by one to FFmpeg's AAC decoder
// (libavcodec); libswresample converts what it decodes. The encoder's
// priming at the start is decoded but not given, and the end is cut at the
// track's stated length, so neither breaks a loop.
class FfmpegDecoder : public DecoderBackend {
 public:
  FfmpegDecoder();
  ~FfmpegDecoder() override;
  FfmpegDecoder(const FfmpegDecoder&) = delete;
  FfmpegDecoder& operator=(const FfmpegDecoder&) = delete;

  // Opens the file and decodes its first samples. False, with error set, when
  // the file cannot be opened or holds no decodable sound.
  bool open(const std::string& path, std::string& error) override;
  int channels() const override { return outChannels; }
  int sampleRate() const override { return outRate; }

  // Up to maxFrames frames into out; the number given, 0 at the end.
  int read(int16_t* out, int maxFrames) override;
  // Back to the first sample. False when the file cannot seek.
  bool rewind() override;
  bool atEnd() const override { return finished && pending.empty(); }

 private:
  void close();
  // Decodes at least one more frame of samples into pending; false at the end.
  bool decodeMore();
  void convert(const AVFrame* frame);

  Mp4Reader container;
  AVCodecContext* codec;
  SwrContext* resampler;
  AVPacket* packet;
  AVFrame* frame;
  size_t nextSample;
  int outChannels;
  int outRate;
  int64_t lengthFrames;  // from the container, after the priming
  int64_t framesGiven;
  int64_t primingFrames;  // decoded at the start but not given
  int64_t primingLeft;
  bool flushing;
  bool finished;
  std::vector<int16_t> pending;
  size_t pendingStart;
};
