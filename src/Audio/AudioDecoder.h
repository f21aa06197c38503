#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Audio/DecoderBackend.h"

// Decodes a compressed sound file (the ".m4a" music) into interleaved signed
// 16-bit samples at the file's own rate, mono or stereo (files with more
// channels are mixed down to stereo). The end is cut at the stream's stated
// length, so the encoder's padding does not break a loop.
//
// The decoding itself is in the module quarvl_ffmpeg.so (our MP4 reader
// and FFmpeg's AAC decoder), loaded once when the first file is opened (or
// ahead of time by preload): the libraries it brings in take tens of
// milliseconds and megabytes to map.
class AudioDecoder {
 public:
  AudioDecoder();
  ~AudioDecoder();
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;

  // Starts loading the decoder module on a thread of its own, so that the
  // first open finds it ready; an open before it is done waits for it.
  static void preload();
  // Whether the module's loading has ended (loaded or failed).
  static bool isLoaded();
  // The program sets this: music asked for before the module is loaded
  // starts once a background load is done (VTSoundEngine), so that the
  // first frames are not held up. Off by default: every open loads at once.
  static void setLoadsInBackground(bool background);
  static bool loadsInBackground();

  // Opens the file and decodes its first samples. False, with error set, when
  // the file cannot be opened or holds no decodable sound, or the decoder
  // module cannot be loaded.
  bool open(const std::string& path, std::string& error);
  int channels() const { return backend ? backend->channels() : 0; }
  int sampleRate() const { return backend ? backend->sampleRate() : 0; }

  // Up to maxFrames frames into out; the number given, 0 at the end.
  int read(int16_t* out, int maxFrames) { return backend ? backend->read(out, maxFrames) : 0; }
  // Back to the first sample. False when the file cannot seek.
  bool rewind() { return backend && backend->rewind(); }
  bool atEnd() const { return !backend || backend->atEnd(); }

  // The whole rest of the file.
  std::vector<int16_t> readAll();

 private:
  std::unique_ptr<DecoderBackend> backend;
};
