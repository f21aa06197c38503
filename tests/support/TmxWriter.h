/*
 * Builds TMX map text as strings that nest: layer packs and encodes its cells, and the caller
 * joins the results of tileset and layer into the body that map wraps. Names, image paths and body
 * go in without XML escaping, so they must already be valid there. The number of ids is not
 * checked against a layer's width and height.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/Deflate.h"

// Pieces of TMX text for tests and measurements of the level loader.
namespace tmx {

// Turns each three bytes into four characters; one or two bytes left over are padded with "=" to a
// full group, and empty input gives an empty string. "M" becomes "TQ==" and "Ma" becomes "TWE=".
inline std::string base64(const std::string& bytes) {
  static const char alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts to uint8_t keep a byte of 0x80 or more from sign-extending over its neighbours'
    // bits.
    uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                 static_cast<uint8_t>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out.push_back(alphabet[(v >> s) & 63]);
  }
  if (i + 1 == bytes.size()) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    out += std::string{alphabet[(v >> 18) & 63], alphabet[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8);
    out += std::string{alphabet[(v >> 18) & 63], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63],
                       '='};
  }
  return out;
}

// The cells as the format stores them: 32-bit little-endian global ids.
inline std::string cellBytes(const std::vector<uint32_t>& gids) {
  // Shifting makes the order independent of the host: id 258 becomes the bytes 02 01 00 00.
  std::string bytes;
  for (uint32_t g : gids) {
    for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<char>((g >> s) & 0xFF));
  }
  return bytes;
}

enum Packing { RAW, GZIP, ZLIB_STREAM };

// A "layer" element with base64 data; compression is the attribute written
// ("" for none), packing how the bytes are really packed.
inline std::string layer(const std::string& name, int width, int height,
                         const std::vector<uint32_t>& gids, Packing packing = RAW,
                         const std::string& compression = "") {
  std::string bytes = cellBytes(gids);
  // Packing comes before base64, since a reader decodes the text first and unpacks the bytes
  // after.
  if (packing != RAW) bytes = deflateBytes(bytes, packing == GZIP);
  std::string attribute = compression.empty() ? "" : " compression=\"" + compression + "\"";
  return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\"><data encoding=\"base64\"" + attribute + ">\n   " +
         base64(bytes) + "\n  </data></layer>\n";
}

inline std::string tileset(const std::string& name, int firstGid, int tileCount,
                           const std::string& image, int tileWidth = 32, int tileHeight = 32) {
  std::string text = "<tileset name=\"" + name + "\" firstgid=\"" + std::to_string(firstGid) +
                     "\" tilewidth=\"" + std::to_string(tileWidth) + "\" tileheight=\"" +
                     std::to_string(tileHeight) + "\" tilecount=\"" + std::to_string(tileCount) +
                     "\">";
  // An empty image leaves the element out, giving a tileset without a picture.
  if (!image.empty()) text += "<image source=\"" + image + "\"/>";
  return text + "</tileset>\n";
}

// tileWidth is written as the tile height too, so the map's tiles are square, while tileset takes
// both sizes.
inline std::string map(int width, int height, const std::string& body, int tileWidth = 32) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.4\" orientation=\"orthogonal\" "
         "width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" tilewidth=\"" + std::to_string(tileWidth) + "\" tileheight=\"" +
         std::to_string(tileWidth) + "\">\n" + body + "</map>\n";
}

// Cells of one layer: every cell the same global id.
inline std::vector<uint32_t> filled(int width, int height, uint32_t gid) {
  // Both sides are widened first, so the product is not computed in int.
  return std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), gid);
}

}  // namespace tmx
