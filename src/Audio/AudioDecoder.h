#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct SwrContext;
struct AVPacket;
struct AVFrame;

// Decodes a compressed sound file (the ".m4a" music) with FFmpeg's libraries
// into interleaved signed 16-bit samples at the file's own rate, mono or
// stereo (files with more channels are mixed down to stereo). The end is cut
// at the stream's stated length, so the encoder's padding does not break a
// loop.
class AudioDecoder {
 public:
  AudioDecoder();
  ~AudioDecoder();
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;

  // Opens the file and decodes its first samples. False, with error set, when
  // the file cannot be opened or holds no decodable sound.
  bool open(const std::string& path, std::string& error);
  int channels() const { return outChannels; }
  int sampleRate() const { return outRate; }

  // Up to maxFrames frames into out; the number given, 0 at the end.
  int read(int16_t* out, int maxFrames);
  // Back to the first sample. False when the file cannot seek.
  bool rewind();
  bool atEnd() const { return finished && pending.empty(); }

  // The whole rest of the file.
  std::vector<int16_t> readAll();

 private:
  void close();
  // Decodes at least one more frame of samples into pending; false at the end.
  bool decodeMore();
  void convert(const AVFrame* frame);

  AVFormatContext* format;
  AVCodecContext* codec;
  SwrContext* resampler;
  AVPacket* packet;
  AVFrame* frame;
  int streamIndex;
  int outChannels;
  int outRate;
  int64_t lengthFrames;  // from the container; -1 when unknown
  int64_t framesGiven;
  int64_t firstTimestamp;  // of the stream's first packet; AV_NOPTS_VALUE before it is read
  bool flushing;
  bool finished;
  std::vector<int16_t> pending;
  size_t pendingStart;
};
