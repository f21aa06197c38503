/*
 * Finds the AAC track of an MP4 file and keeps its decoder setup, timing and sample table, so that
 * samples can be read by index. Both ways of opening reset the reader, set the source and its
 * size, and run readTop, which hands the "moov" box down through readMovie and readTrack. Bytes of
 * the source are fetched through readAt, whether from the file or from memory. A filled error ends
 * the opening, while notAac with error still empty only passes over one track; error must
 * therefore be empty when passed in. A failed opening leaves the reader reset.
 */
#include "Audio/Mp4/Mp4Reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Audio/Mp4/Mp4Box.h"
#include "Misc/DataFile.h"

namespace {

// The AudioSpecificConfig is a few bytes; a program configuration in it
// makes it a few dozen.
const size_t MAX_CONFIG = 1024;

bool fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

// One descriptor of an "esds" box (a tag, a length of up to four 7-bit
// groups, a body) as a box of its own, its tag as the type.
bool descriptor(Mp4Box& from, Mp4Box& out) {
  uint8_t tag = 0;
  if (!from.u8(tag)) return false;
  // Seven bits a byte, the high bit saying that another follows: 0x81 0x00 gives 1, then 1 * 128 +
  // 0 = 128. Four groups make at most 28 bits, so the length cannot overflow.
  uint32_t length = 0;
  for (int i = 0; i < 4; ++i) {
    uint8_t part = 0;
    if (!from.u8(part)) return false;
    length = (length << 7) | (part & 0x7f);
    if (!(part & 0x80)) break;
  }
  const uint8_t* body = nullptr;
  if (!from.bytes(length, body)) return false;
  out = Mp4Box(tag, body, length);
  return true;
}

// a * to / from, rounded to the nearest.
uint64_t rescale(uint64_t a, uint32_t to, uint32_t from) {
  // The product of 64 and 32 bits fits in 128. Adding half the divisor rounds: 1001 from 600 to
  // 44100 units is 73573.5 and gives 73574. The caller must rule out a from of 0.
  unsigned __int128 scaled = (static_cast<unsigned __int128>(a) * to + from / 2) / from;
  return scaled > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(scaled);
}

std::string quoted(uint32_t type) { return "\"" + Mp4Box::name(type) + "\""; }

}  // namespace

Mp4Reader::~Mp4Reader() { reset(); }

// Also run on a reader that is already closed; setting file to -1 keeps the descriptor from being
// closed twice.
void Mp4Reader::reset() {
  if (file >= 0) ::close(file);
  file = -1;
  memory.clear();
  inMemory = false;
  fileSize = 0;
  config.clear();
  channels = rate = 0;
  units = 0;
  start = length = editLength = 0;
  table = Mp4SampleTable();
}

bool Mp4Reader::open(const std::string& path, std::string& error) {
  reset();
  // Never waits: a FIFO or a device in the music's place is refused.
  std::string reason;
  file = DataFile::openRegular(path, O_RDONLY, reason);
  struct stat info;
  if (file < 0 || fstat(file, &info) != 0) {
    // The message is made before reset(), which overwrites file and may change errno.
    error = "cannot open the file: " + (file < 0 ? reason : std::string(std::strerror(errno)));
    reset();
    return false;
  }
  fileSize = static_cast<uint64_t>(info.st_size);
  if (!readTop(error)) {
    reset();
    return false;
  }
  return true;
}

bool Mp4Reader::openBytes(const std::string& bytes, std::string& error) {
  reset();
  // A copy, so the caller's bytes need not outlive the call.
  memory = bytes;
  inMemory = true;
  fileSize = memory.size();
  if (!readTop(error)) {
    reset();
    return false;
  }
  return true;
}

bool Mp4Reader::readAt(uint64_t offset, size_t size, uint8_t* out) const {
  // Written as a subtraction because offset + size could wrap around; the first test keeps the
  // subtraction itself from wrapping.
  if (offset > fileSize || size > fileSize - offset) return false;
  if (size == 0) return true;  // out may then be no buffer at all
  if (inMemory) {
    std::memcpy(out, memory.data() + offset, size);
    return true;
  }
  while (size > 0) {
    // pread leaves the file position alone, so reads do not depend on their order. It may give
    // less than asked, hence the loop; 0 means the file has become shorter than fileSize.
    ssize_t got = pread(file, out, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    offset += static_cast<uint64_t>(got);
    size -= static_cast<size_t>(got);
  }
  return true;
}

// The buffer must have room for the sample's whole size, as FfmpegDecoder gives it by making the
// packet from sampleSize().
bool Mp4Reader::readSample(size_t index, uint8_t* out) const {
  if (index >= sampleCount()) return false;
  const Mp4SampleTable::Sample& sample = table.samples()[index];
  return readAt(sample.offset, sample.size, out);
}

bool Mp4Reader::readTop(std::string& error) {
  // The file's top level: the boxes one after another up to its end. Only
  // "moov" is read; the samples ("mdat") are read one by one as they play.
  bool found = false;
  uint64_t offset = 0;
  // Mp4Box::next cannot be used here, as only the headers are in memory. Each size is checked to
  // be at least its header and at most the rest, so offset always advances and never passes
  // fileSize.
  while (offset < fileSize) {
    uint8_t header[16];
    uint64_t rest = fileSize - offset;
    if (rest < 8 || !readAt(offset, 8, header)) return fail(error, "the file ends inside a box header");
    Mp4Box fields(0, header, 8);
    uint32_t size32 = 0, type = 0;
    fields.u32(size32);
    fields.u32(type);
    uint64_t size = size32;
    uint64_t headerSize = 8;
    if (size32 == 1) {
      if (rest < 16 || !readAt(offset + 8, 8, header + 8)) {
        return fail(error, "the file ends inside a box header");
      }
      Mp4Box wide(0, header + 8, 8);
      wide.u64(size);
      headerSize = 16;
    } else if (size32 == 0) {
      size = rest;  // to the end of the file
    }
    if (size < headerSize) return fail(error, "box " + quoted(type) + " has a size smaller than its header");
    if (size > rest) {
      return fail(error, "box " + quoted(type) + " runs past the end of the file (" + std::to_string(size) +
                             " bytes at " + std::to_string(offset) + ", the file has " +
                             std::to_string(fileSize) + ")");
    }
    // Only the first "moov" is used. The walk still goes on after it, so a file cut off in a later
    // box is refused at opening and not found out while playing.
    if (type == Mp4Box::code("moov") && !found) {
      uint64_t bodySize = size - headerSize;
      // The size comes from the file, so it is limited before memory is taken for it.
      if (bodySize > MAX_MOVIE_BOX) return fail(error, "box \"moov\" is too large");
      std::vector<uint8_t> body(static_cast<size_t>(bodySize));
      if (!readAt(offset + headerSize, body.size(), body.data())) {
        return fail(error, "box \"moov\" cannot be read");
      }
      // The boxes below point into body, which is gone after this block; whatever is kept must be
      // copied out, as readEsds does with the config.
      if (!readMovie(Mp4Box(type, body.data(), body.size()), error)) return false;
      found = true;
    }
    offset += size;
  }
  if (!found) return fail(error, "no \"moov\" box: not an MP4 file");
  return true;
}

bool Mp4Reader::readMovie(Mp4Box moov, std::string& error) {
  uint32_t movieUnits = 0;
  Mp4Box header;
  // Searched in a copy, so that the loop over "trak" below starts at the first child wherever
  // "mvhd" stands. Without an "mvhd", movieUnits stays 0 and readEdits leaves the edit's length
  // out.
  if (Mp4Box(moov).find(Mp4Box::code("mvhd"), header, error)) {
    uint8_t version = 0;
    // Steps over three bytes of flags and two times, which are 8 bytes each in version 1 and 4
    // each otherwise.
    if (!header.u8(version) || !header.skip(3 + (version == 1 ? 16 : 8)) || !header.u32(movieUnits)) {
      return fail(error, "box \"mvhd\" is cut short");
    }
  }
  if (!error.empty()) return false;
  std::string notAac;
  Mp4Box trak;
  // Each find goes on behind the last track, and the first usable one wins. A track that is not
  // sound, or not AAC, leaves error empty and the next is tried; notAac is reported only when none
  // fits.
  while (moov.find(Mp4Box::code("trak"), trak, error)) {
    if (readTrack(trak, movieUnits, error, notAac)) return true;
    if (!error.empty()) return false;
  }
  if (!error.empty()) return false;
  return fail(error, notAac.empty() ? "the file has no sound track" : notAac);
}

// True when the track is taken, false with error set when it is broken, false with error empty
// when it is to be passed over. The searches work on copies because the children may stand in any
// order.
bool Mp4Reader::readTrack(Mp4Box trak, uint32_t movieUnits, std::string& error, std::string& notAac) {
  Mp4Box mdia, hdlr, mdhd, minf, stbl, stsd, edts;
  if (!Mp4Box(trak).find(Mp4Box::code("mdia"), mdia, error)) return false;
  if (!Mp4Box(mdia).find(Mp4Box::code("hdlr"), hdlr, error)) return false;
  uint32_t handler = 0;
  if (!hdlr.skip(8) || !hdlr.u32(handler)) return fail(error, "box \"hdlr\" is cut short");
  if (handler != Mp4Box::code("soun")) return false;

  if (!Mp4Box(mdia).find(Mp4Box::code("mdhd"), mdhd, error)) {
    return error.empty() ? fail(error, "the sound track has no \"mdhd\" box") : false;
  }
  uint8_t version = 0;
  uint64_t mediaDuration = 0;
  bool read = mdhd.u8(version) && mdhd.skip(3 + (version == 1 ? 16 : 8)) && mdhd.u32(units);
  if (read && version == 1) {
    read = mdhd.u64(mediaDuration);
  } else if (read) {
    uint32_t duration32 = 0;
    read = mdhd.u32(duration32);
    // All ones means that the length is not known; 0 lets the checks on total below deal with it.
    mediaDuration = duration32 == UINT32_MAX ? 0 : duration32;
  }
  if (!read) return fail(error, "box \"mdhd\" is cut short");
  if (units == 0) return fail(error, "the sound track has no time scale");

  // "stbl" is searched through a copy, since table.read needs it from its start.
  if (!Mp4Box(mdia).find(Mp4Box::code("minf"), minf, error) ||
      !minf.find(Mp4Box::code("stbl"), stbl, error) || !Mp4Box(stbl).find(Mp4Box::code("stsd"), stsd, error)) {
    return error.empty() ? fail(error, "the sound track has no sample description (\"stsd\")") : false;
  }
  if (!readSampleEntry(stsd, error, notAac)) return false;
  // Comes after "mdhd", because the edit's length is converted into the units read there.
  if (Mp4Box(trak).find(Mp4Box::code("edts"), edts, error)) {
    if (!readEdits(edts, movieUnits, error)) return false;
  }
  if (!error.empty()) return false;
  if (!table.read(stbl, fileSize, error)) return false;

  // The sample table's duration goes first; the header's serves only when the table gives none.
  uint64_t total = table.duration() > 0 ? table.duration() : mediaDuration;
  if (total == 0) return fail(error, "the sound track lasts no time");
  // Also keeps total - start below from wrapping.
  if (start >= total) return fail(error, "the edit list starts after the sound ends");
  // The edit's own length when it gives one (in the movie's coarser units it
  // may round a sample past the track's end), else the track's from the start.
  length = editLength > 0 ? editLength : total - start;
  return true;
}

bool Mp4Reader::readSampleEntry(Mp4Box stsd, std::string& error, std::string& notAac) {
  uint32_t header = 0, count = 0;
  Mp4Box entry;
  if (!stsd.u32(header) || !stsd.u32(count)) return fail(error, "box \"stsd\" is cut short");
  // Only the first description is looked at.
  if (count == 0 || !stsd.next(entry, error)) {
    return error.empty() ? fail(error, "the sound track has no sample description") : false;
  }
  if (entry.type() != Mp4Box::code("mp4a")) {
    notAac = "the sound track is not AAC (" + quoted(entry.type()) + ")";
    return false;
  }
  // The audio sample entry: reserved, data reference, version, revision,
  // vendor, channels, sample size, compression id, packet size, rate 16.16;
  // versions 1 and 2 (QuickTime's) add fields of their own.
  uint16_t entryVersion = 0, channels16 = 0;
  uint32_t rate32 = 0;
  bool read = entry.skip(8) && entry.u16(entryVersion) && entry.skip(6) && entry.u16(channels16) &&
              entry.skip(6) && entry.u32(rate32);
  channels = channels16;
  // The upper half of the 16.16 number is whole hertz: 0xac440000 gives 44100.
  rate = static_cast<int>(rate32 >> 16);
  if (read && entryVersion == 1) {
    read = entry.skip(16);
  } else if (read && entryVersion == 2) {
    uint64_t rateBits = 0;
    uint32_t channels32 = 0;
    // Version 2 holds the rate as the bits of a 64-bit float and the channels as 32 bits,
    // replacing the values read above.
    read = entry.skip(4) && entry.u64(rateBits) && entry.u32(channels32) && entry.skip(20);
    double rate64 = 0;
    std::memcpy(&rate64, &rateBits, sizeof rate64);
    // The range test also turns away NaN and keeps the cast to int defined; 0 stands for a rate
    // that is not known.
    rate = rate64 > 0 && rate64 < 1e7 ? static_cast<int>(rate64) : 0;
    channels = channels32 < 256 ? static_cast<int>(channels32) : 0;
  }
  if (!read) return fail(error, "the sound track's sample description is cut short");

  // The decoder setup, as a child of the entry or inside its "wave" box.
  Mp4Box esds, wave;
  // The fixed fields have been read, so what is left of entry is its child boxes. Both searches
  // start there, each on its own copy.
  if (Mp4Box(entry).find(Mp4Box::code("esds"), esds, error)) return readEsds(esds, error, notAac);
  if (error.empty() && Mp4Box(entry).find(Mp4Box::code("wave"), wave, error) &&
      wave.find(Mp4Box::code("esds"), esds, error)) {
    return readEsds(esds, error, notAac);
  }
  return error.empty() ? fail(error, "the AAC track has no decoder setup (\"esds\")") : false;
}

// The descriptors are nested: tag 3 (the stream) holds tag 4 (the decoder's setup), which holds
// tag 5 (the AudioSpecificConfig). A setup that stands directly in the box, without the stream
// around it, is taken too.
bool Mp4Reader::readEsds(Mp4Box esds, std::string& error, std::string& notAac) {
  const char* cut = "the decoder setup (\"esds\") is broken";
  Mp4Box es, decoderConfig;
  if (!esds.skip(4) || !descriptor(esds, es)) return fail(error, cut);
  if (es.type() == 3) {
    // The elementary stream: its id, flags and what they say follows.
    uint8_t flags = 0, urlLength = 0;
    if (!es.skip(2) || !es.u8(flags)) return fail(error, cut);
    // The optional fields must be stepped over in this order, or the next descriptor would be read
    // from the wrong place.
    if ((flags & 0x80) && !es.skip(2)) return fail(error, cut);
    if ((flags & 0x40) && (!es.u8(urlLength) || !es.skip(urlLength))) return fail(error, cut);
    if ((flags & 0x20) && !es.skip(2)) return fail(error, cut);
    // Passes over other descriptors. Each uses up at least two bytes, so the loop ends, at the
    // latest when none can be read.
    do {
      if (!descriptor(es, decoderConfig)) return fail(error, cut);
    } while (decoderConfig.type() != 4);
  } else if (es.type() == 4) {
    decoderConfig = es;
  } else {
    return fail(error, cut);
  }
  uint8_t objectType = 0;
  // The 12 bytes are the stream type, buffer size and two bit rates; the nested descriptors follow
  // them.
  if (!decoderConfig.u8(objectType) || !decoderConfig.skip(12)) return fail(error, cut);
  // MPEG-4 audio, or MPEG-2 AAC (main, low complexity, scalable sampling rate).
  if (objectType != 0x40 && objectType != 0x66 && objectType != 0x67 && objectType != 0x68) {
    char text[64];
    std::snprintf(text, sizeof text, "the sound track is not AAC (object type 0x%02x)", objectType);
    notAac = text;
    return false;
  }
  Mp4Box specific;
  do {
    if (!descriptor(decoderConfig, specific)) {
      return fail(error, "the AAC track has no AudioSpecificConfig");
    }
  } while (specific.type() != 5);
  const uint8_t* bytes = nullptr;
  size_t size = specific.left();
  if (size < 2 || size > MAX_CONFIG || !specific.bytes(size, bytes)) {
    return fail(error, "the AAC track's AudioSpecificConfig is broken");
  }
  // Copied, as bytes points into the "moov" body that readTop frees.
  config.assign(bytes, bytes + size);
  return true;
}

bool Mp4Reader::readEdits(Mp4Box edts, uint32_t movieUnits, std::string& error) {
  Mp4Box elst;
  // No edit list is fine and leaves start and editLength at 0; only broken children fail.
  if (!edts.find(Mp4Box::code("elst"), elst, error)) return error.empty();
  uint8_t version = 0;
  uint32_t count = 0;
  // An entry takes 20 bytes in version 1 (8 + 8 + 4) and 12 otherwise (4 + 4 + 4). With 24 bytes
  // left a count of 3 is refused, as 24 / 12 is 2. Dividing avoids an overflow in count times
  // size, and after this check the reads in the loop cannot run short.
  if (!elst.u8(version) || !elst.skip(3) || !elst.u32(count) ||
      elst.left() / (version == 1 ? 20 : 12) < count) {
    return fail(error, "the edit list is cut short");
  }
  // The first edit that shows the track says where its sound starts and
  // how long it lasts; an empty edit before it (-1) is passed over.
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t segment = 0;
    int64_t mediaTime = 0;
    if (version == 1) {
      uint64_t time = 0;
      elst.u64(segment);
      elst.u64(time);
      mediaTime = static_cast<int64_t>(time);
    } else {
      uint32_t segment32 = 0, time32 = 0;
      elst.u32(segment32);
      elst.u32(time32);
      segment = segment32;
      // Through int32_t, so that 0xffffffff becomes -1 and not 4294967295.
      mediaTime = static_cast<int32_t>(time32);
    }
    elst.skip(4);  // the rate
    if (mediaTime == -1) continue;
    if (mediaTime < 0) return fail(error, "the edit list starts before the sound track");
    start = static_cast<uint64_t>(mediaTime);
    // The start is already in the track's units, but the length is in the movie's: 5000 at 1000 a
    // second becomes 220500 at 44100. A result of 0 makes readTrack play to the track's end.
    editLength = movieUnits > 0 ? rescale(segment, units, movieUnits) : 0;
    // Also catches the UINT64_MAX that rescale gives for a result too large, and keeps the length
    // positive when FfmpegDecoder casts it to int64_t.
    if (editLength > (1ull << 56)) return fail(error, "the edit list is too long");
    break;
  }
  return true;
}
