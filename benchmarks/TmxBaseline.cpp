// The loading baseline: what any TMX reader has to do at the least. The file
// is read and parsed with libxml2, and every layer's text is base64-decoded
// and inflated with libdeflate; nothing is checked, nothing is made of it.
#include <libdeflate.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LargeLevel.h"

namespace {

struct Base64Table {
  Base64Table() {
    // Real values stop at 63, so 0xFF can mark the characters outside the alphabet.
    std::memset(value, 0xFF, sizeof value);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(alphabet[i])] = static_cast<uint8_t>(i);
  }
  uint8_t value[256];
};

// Decodes base64, skipping every character outside the alphabet; stops at '='.
size_t decodeBase64(const char* text, size_t length, uint8_t* out) {
  static const Base64Table table;
  // Not cleared between groups: older bits move up, and the casts to uint8_t below drop them.
  uint32_t bits = 0;
  int n = 0;
  size_t written = 0;
  for (size_t i = 0; i < length && text[i] != '='; ++i) {
    uint8_t v = table.value[static_cast<unsigned char>(text[i])];
    if (v == 0xFF) continue;
    bits = bits << 6 | v;
    if (++n == 4) {
      out[written++] = static_cast<uint8_t>(bits >> 16);
      out[written++] = static_cast<uint8_t>(bits >> 8);
      out[written++] = static_cast<uint8_t>(bits);
      n = 0;
    }
  }
  // Three characters left over hold 18 bits, of which the top 16 are two bytes: "TWE=" gives 19,
  // 22 and 4, together 79236, and the shifts by 10 and 2 leave 77 and 97, "Ma". Two characters
  // hold 12 bits and give one byte; a single one gives none.
  if (n == 3) {
    out[written++] = static_cast<uint8_t>(bits >> 10);
    out[written++] = static_cast<uint8_t>(bits >> 2);
  } else if (n == 2) {
    out[written++] = static_cast<uint8_t>(bits >> 4);
  }
  return written;
}

// Reads a decimal attribute, 0 when it is missing or not a number. xmlGetProp hands over a copy,
// which has to be freed here.
long attributeOf(xmlNode* node, const char* name) {
  xmlChar* text = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  long value = text ? std::strtol(reinterpret_cast<const char*>(text), nullptr, 10) : 0;
  xmlFree(text);
  return value;
}

}  // namespace

// Returns 0 as well when the file does not parse, and loadOnce takes a sum of 0 as a failed load.
unsigned long long loadWithBaseline(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  xmlDoc* document = xmlReadMemory(text.data(), static_cast<int>(text.size()), path.c_str(), nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOBLANKS);
  if (!document) return 0;
  unsigned long long sum = 0;
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  std::vector<uint8_t> packed;
  std::vector<uint8_t> cells;
  for (xmlNode* layer = xmlDocGetRootElement(document)->children; layer; layer = layer->next) {
    if (layer->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(layer->name), "layer") != 0) {
      continue;
    }
    // Four bytes a cell: 2000 x 200 cells expect 1,600,000 bytes.
    size_t expected = static_cast<size_t>(attributeOf(layer, "width")) * attributeOf(layer, "height") * 4;
    for (xmlNode* data = layer->children; data; data = data->next) {
      if (data->type != XML_ELEMENT_NODE || !data->children) continue;
      const char* base64 = reinterpret_cast<const char*>(data->children->content);
      size_t length = std::strlen(base64);
      // Four characters make at most three bytes, and the 3 spare ones cover the rounding down.
      // decodeBase64 does not check the room in its output, so this size must stay an upper bound.
      packed.resize(length * 3 / 4 + 3);
      size_t packedLength = decodeBase64(base64, length, packed.data());
      cells.resize(expected);
      // With a place for the real length, libdeflate also accepts a layer shorter than expected;
      // one that is longer fails and adds nothing to the sum.
      size_t made = 0;
      if (libdeflate_gzip_decompress(inflater, packed.data(), packedLength, cells.data(), expected,
                                     &made) != LIBDEFLATE_SUCCESS) {
        continue;
      }
      // Every cell read once (the ids are little-endian, as this machine is).
      for (size_t i = 0; i + 3 < made; i += 4) {
        uint32_t id;
        std::memcpy(&id, cells.data() + i, sizeof id);
        sum += id;
      }
    }
  }
  libdeflate_free_decompressor(inflater);
  xmlFreeDoc(document);
  return sum;
}
