/*
 * Turns a small RIFF WAVE file into raw samples for OpenAL. read pulls the whole file into memory
 * and hands it to parse, which walks the chunks, notes the first format chunk and the first data
 * chunk, and checks the format. The output is filled only after the last check, so a caller that
 * gets false finds it untouched and the cause in reason.
 */
#include "Audio/WavReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Misc/DataFile.h"
#include "Misc/Log.h"

namespace {

// Effects are short; anything bigger than this is not one of ours.
const uint64_t MAX_FILE_SIZE = 64u * 1024u * 1024u;

// Compared below with the 16 bytes at offset 24 of a longer format chunk.
const unsigned char PCM_SUBFORMAT[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                         0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Built byte by byte, so neither the alignment of p nor the host's byte order matters: 44 AC 00 00
// gives 0xAC44, or 44100. The casts keep the top byte's shift out of signed int.
uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The log line is the same for every cause; only reason tells them apart. The constant false lets
// callers return the call itself.
bool formatFailed(std::string& reason, const char* why) {
  Log::plain("MyGetOpenALAudioData: AudioFileGetProperty(kAudioFileProperty_DataFormat) FAILED, "
             "Error = %ld", -1L);
  reason = why;
  return false;
}

bool unsupported(std::string& reason, const char* message, const char* why) {
  Log::plain("MyGetOpenALAudioData - Unsupported Format, %s", message);
  reason = why;
  return false;
}

}  // namespace

bool WavReader::read(const std::string& path, PcmData& out, std::string& reason) {
  // Never waits: a FIFO or a device in the effect's place is refused.
  std::string why;
  int openErrno = 0;
  int fd = DataFile::openRegular(path, O_RDONLY, why, &openErrno);
  std::FILE* file = fd >= 0 ? fdopen(fd, "rb") : nullptr;
  if (!file) {
    // Saved first, since strerror and close may change errno. EINVAL stands in when the open gave
    // no code of its own.
    int error = fd >= 0 ? errno : (openErrno ? openErrno : EINVAL);
    if (fd >= 0) {
      why = std::strerror(error);
      // fdopen failed, so the descriptor is still ours to close; after a success fclose does it.
      close(fd);
    }
    Log::plain("MyGetOpenALAudioData: AudioFileOpenURL FAILED, Error = %ld", static_cast<long>(error));
    reason = "cannot open the file: " + why;
    return false;
  }
  std::string bytes;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(file) : -1;
  ok = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
  bool fits = ok && static_cast<uint64_t>(size) <= MAX_FILE_SIZE;
  if (fits) {
    bytes.resize(static_cast<size_t>(size));
    // An empty file skips the read and is refused by parse as too short.
    ok = size == 0 || std::fread(&bytes[0], 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  if (!fits) return formatFailed(reason, "the file is too large for a sound effect");
  if (!ok) return formatFailed(reason, "the file cannot be read");
  return parse(bytes, out, reason);
}

bool WavReader::parse(const std::string& text, PcmData& out, std::string& reason) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const uint64_t size = text.size();
  if (size < 12) return formatFailed(reason, "too short for a RIFF header");
  if (std::memcmp(bytes, "RIFX", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0) {
    return unsupported(reason, "must be little-endian PCM", "big-endian (RIFX) samples");
  }
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    return formatFailed(reason, "not a RIFF WAVE file");
  }

  const unsigned char* format = nullptr;
  uint32_t formatSize = 0;
  const unsigned char* data = nullptr;
  uint64_t dataSize = 0;
  uint64_t offset = 12;
  // offset never passes size, so the subtraction for available cannot wrap, and 64-bit sums hold
  // any 32-bit chunk size.
  while (offset + 8 <= size) {
    const unsigned char* chunk = bytes + offset;
    uint64_t chunkSize = le32(chunk + 4);
    uint64_t body = offset + 8;
    uint64_t available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !format) {
      // The fields read after the loop reach up to byte 16 of the chunk.
      if (chunkSize < 16 || chunkSize > available) {
        return formatFailed(reason, "the format chunk is cut short");
      }
      format = bytes + body;
      formatSize = static_cast<uint32_t>(chunkSize);
    } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
      // A data chunk that claims more than the file holds keeps what is there.
      data = bytes + body;
      dataSize = chunkSize < available ? chunkSize : available;
    }
    // A 5-byte chunk at offset 12 has its body at 20 and the next chunk at 26.
    uint64_t advance = chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    // Also ends the walk at a last odd chunk without its padding byte; that chunk has been noted
    // by then.
    if (advance > available) break;
    offset = body + advance;
  }
  if (!format) return formatFailed(reason, "no format chunk");

  int tag = le16(format);
  int channels = le16(format + 2);
  uint32_t rate = le32(format + 4);
  int bits = le16(format + 14);
  if (channels > 2) {
    return unsupported(reason, "channel count is greater than stereo", "more than two channels");
  }
  bool pcm = tag == 1;
  // The 40 bytes cover the 16 compared from offset 24.
  if (tag == 0xFFFE && formatSize >= 40) pcm = std::memcmp(format + 24, PCM_SUBFORMAT, 16) == 0;
  if (!pcm) return unsupported(reason, "must be little-endian PCM", "not linear PCM");
  if (bits != 8 && bits != 16) {
    return unsupported(reason, "must be 8 or 16 bit PCM", "neither 8 nor 16 bits per sample");
  }
  // Zero channels must be refused before the frame size is worked out and divided by.
  if (channels == 0 || rate == 0 || rate > 1000000) {
    return formatFailed(reason, "no channels or no sample rate");
  }
  if (!data) {
    Log::plain("MyGetOpenALAudioData: AudioFileGetProperty(kAudioFilePropertyAudioDataByteCount) "
               "FAILED, Error = %ld", -1L);
    reason = "no data chunk";
    return false;
  }

  out.channels = channels;
  out.bitsPerSample = bits;
  out.sampleRate = static_cast<int>(rate);
  // OpenAL takes whole frames only: a trailing partial frame is dropped.
  uint64_t frameSize = static_cast<uint64_t>(out.frameSize());
  // With 4-byte frames, 10 bytes of data keep 8. An empty data chunk still succeeds, with no
  // samples.
  uint64_t whole = dataSize / frameSize * frameSize;
  out.bytes.assign(data, data + whole);
  return true;
}
