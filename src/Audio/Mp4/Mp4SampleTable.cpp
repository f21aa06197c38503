/*
 * Flattens a track's size, chunk and run tables into one list that gives each sample its offset
 * and size in the file. read() first walks the child boxes and only keeps a copy of each table's
 * box, so they may come in any order. The sizes are then read first, because they set the length
 * of the list that place() fills in; the durations only add up to a total. A failure at any step
 * leaves a message in error and the list empty.
 */
#include "Audio/Mp4/Mp4SampleTable.h"

#include "Audio/Mp4/Mp4Box.h"

namespace {

bool fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

}  // namespace

bool Mp4SampleTable::read(Mp4Box stbl, uint64_t fileSize, std::string& error) {
  table.clear();
  totalDuration = 0;
  error.clear();
  Mp4Box sizes, durations, chunks, runs;
  bool haveSizes = false, compact = false, haveDurations = false, haveChunks = false, wide = false,
       haveRuns = false;
  Mp4Box child;
  while (stbl.next(child, error)) {
    uint32_t type = child.type();
    // The first box of each kind wins and later ones are ignored; "stsz" and "stz2" compete for
    // the same place, as do "stco" and "co64".
    if (!haveSizes && (type == Mp4Box::code("stsz") || type == Mp4Box::code("stz2"))) {
      sizes = child;
      haveSizes = true;
      compact = type == Mp4Box::code("stz2");
    } else if (!haveChunks && (type == Mp4Box::code("stco") || type == Mp4Box::code("co64"))) {
      chunks = child;
      haveChunks = true;
      wide = type == Mp4Box::code("co64");
    } else if (!haveRuns && type == Mp4Box::code("stsc")) {
      runs = child;
      haveRuns = true;
    } else if (!haveDurations && type == Mp4Box::code("stts")) {
      durations = child;
      haveDurations = true;
    }
  }
  // next() returns false both at the end and on a broken box. Only error tells them apart, which
  // is why it is cleared before the loop.
  if (!error.empty()) return false;
  if (!haveSizes) return fail(error, "the sound track has no sample sizes (\"stsz\")");
  if (!haveChunks) return fail(error, "the sound track has no chunk offsets (\"stco\")");
  if (!haveRuns) return fail(error, "the sound track has no sample-to-chunk table (\"stsc\")");
  if (!haveDurations) return fail(error, "the sound track has no sample durations (\"stts\")");
  if (!readSizes(sizes, compact, fileSize, error) || !readDurations(durations, error) ||
      !place(chunks, wide, runs, fileSize, error)) {
    table.clear();
    return false;
  }
  return true;
}

bool Mp4SampleTable::readSizes(Mp4Box box, bool compact, uint64_t fileSize, std::string& error) {
  uint32_t header = 0, fixed = 0, count = 0;
  if (!box.u32(header) || !box.u32(fixed) || !box.u32(count)) {
    return fail(error, "the sample sizes are cut short");
  }
  // The compact table keeps its field width in the low byte of the word where "stsz" has the
  // common size. Zeroing fixed afterwards sends it down the path that reads one size per sample.
  unsigned bits = compact ? (fixed & 0xff) : 32;
  if (compact) {
    if (bits != 4 && bits != 8 && bits != 16) return fail(error, "the compact sample sizes have a bad field size");
    fixed = 0;
  }
  if (count == 0) return fail(error, "the sound track has no samples");
  if (count > MAX_SAMPLES) return fail(error, "the sound track has too many samples");
  if (fixed != 0) {
    if (fixed > MAX_SAMPLE_SIZE) return fail(error, "the samples are too large");
    // Widened before multiplying: 2^23 samples of 2^16 bytes make 2^39, too much for 32 bits.
    if (static_cast<uint64_t>(fixed) * count > fileSize) {
      return fail(error, "the samples are larger than the file");
    }
    table.assign(count, Sample{0, fixed});
    return true;
  }
  // Rounds up to whole bytes: five 4-bit sizes are 20 bits, (20 + 7) / 8 = 3 bytes. Checking this
  // before the list is sized keeps a false count from claiming memory, and lets the loop ignore
  // the results of its reads.
  if (box.left() < (static_cast<uint64_t>(count) * bits + 7) / 8) {
    return fail(error, "the sample sizes are cut short");
  }
  table.resize(count);
  uint64_t total = 0;
  uint8_t pair = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    if (bits == 32) {
      box.u32(size);
    } else if (bits == 16) {
      uint16_t value = 0;
      box.u16(value);
      size = value;
    } else if (bits == 8) {
      box.u8(pair);
      size = pair;
    } else {
      // Two sizes share a byte, high half first: 0x5A gives 5 for an even i and 10 for the next.
      // pair lives outside the loop to carry the byte over.
      if (i % 2 == 0) box.u8(pair);
      size = i % 2 == 0 ? pair >> 4 : pair & 0x0f;
    }
    if (size == 0) return fail(error, "sample " + std::to_string(i + 1) + " is empty");
    if (size > MAX_SAMPLE_SIZE) return fail(error, "sample " + std::to_string(i + 1) + " is too large");
    total += size;
    table[i].size = size;
  }
  if (total > fileSize) return fail(error, "the samples are larger than the file");
  return true;
}

bool Mp4SampleTable::readDurations(Mp4Box box, std::string& error) {
  uint32_t header = 0, entries = 0;
  if (!box.u32(header) || !box.u32(entries) || box.left() / 8 < entries) {
    return fail(error, "the sample durations are cut short");
  }
  // Each entry is a run of equal durations: count 3 and delta 1024 add 3072 units.
  for (uint32_t i = 0; i < entries; ++i) {
    uint32_t count = 0, delta = 0;
    box.u32(count);
    box.u32(delta);
    // At most 2^23 samples of at most 2^32 units: no overflow.
    if (count > MAX_SAMPLES) return fail(error, "the sample durations count too many samples");
    totalDuration += static_cast<uint64_t>(count) * delta;
    if (totalDuration > (1ull << 56)) return fail(error, "the sound track is too long");
  }
  return true;
}

bool Mp4SampleTable::place(Mp4Box chunks, bool wide, Mp4Box runs, uint64_t fileSize, std::string& error) {
  uint32_t header = 0, chunkCount = 0, runCount = 0;
  if (!chunks.u32(header) || !chunks.u32(chunkCount) || chunks.left() / (wide ? 8 : 4) < chunkCount) {
    return fail(error, "the chunk offsets are cut short");
  }
  if (!runs.u32(header) || !runs.u32(runCount) || runs.left() / 12 < runCount) {
    return fail(error, "the sample-to-chunk table is cut short");
  }
  if (chunkCount == 0 || runCount == 0) return fail(error, "the sound track has no chunks");

  // The runs: from chunk "first" on (counted from 1), "perChunk" samples a chunk.
  uint32_t first = 0, perChunk = 0, description = 0;
  runs.u32(first);
  runs.u32(perChunk);
  runs.u32(description);
  if (first != 1) return fail(error, "the sample-to-chunk table does not start at the first chunk");
  uint32_t nextFirst = UINT32_MAX, nextPerChunk = 0;
  uint32_t runsLeft = runCount - 1;
  // Reads one run ahead, so that the main loop knows where the current run ends. Chunk numbers
  // must rise strictly; after the last run UINT32_MAX stands for "no next run", and that run lasts
  // to the final chunk.
  auto readRun = [&]() -> bool {
    if (runsLeft == 0) {
      nextFirst = UINT32_MAX;
      return true;
    }
    --runsLeft;
    runs.u32(nextFirst);
    runs.u32(nextPerChunk);
    runs.u32(description);
    return nextFirst > first;
  };
  if (!readRun()) return fail(error, "the sample-to-chunk table is out of order");

  const size_t count = table.size();
  size_t sample = 0;
  // With runs (1, 3) and (3, 2) and four chunks, chunks 1 and 2 hold three samples and chunks 3
  // and 4 hold two, ten in all. Chunks left over once every sample is placed are not read.
  for (uint32_t chunk = 1; chunk <= chunkCount && sample < count; ++chunk) {
    while (chunk >= nextFirst) {
      first = nextFirst;
      perChunk = nextPerChunk;
      if (!readRun()) return fail(error, "the sample-to-chunk table is out of order");
    }
    uint64_t offset = 0;
    if (wide) {
      chunks.u64(offset);
    } else {
      uint32_t offset32 = 0;
      chunks.u32(offset32);
      offset = offset32;
    }
    if (perChunk == 0 || perChunk > count) {
      return fail(error, "chunk " + std::to_string(chunk) + " has a bad number of samples");
    }
    for (uint32_t i = 0; i < perChunk && sample < count; ++i, ++sample) {
      Sample& s = table[sample];
      // Compared by subtraction, since offset + size could wrap for a 64-bit offset near the top
      // of its range.
      if (offset > fileSize || s.size > fileSize - offset) {
        return fail(error, "sample " + std::to_string(sample + 1) + " lies past the end of the file");
      }
      s.offset = offset;
      // Samples lie back to back in a chunk: sizes 200 and 300 at offset 1000 start at 1000 and
      // 1200.
      offset += s.size;
    }
  }
  if (sample < count) {
    return fail(error, "the chunks hold " + std::to_string(sample) + " of the " + std::to_string(count) +
                           " samples");
  }
  return true;
}
