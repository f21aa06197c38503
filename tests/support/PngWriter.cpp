/*
 * Turns a PngSpec into a PNG file and builds specs of one flat colour. writePng follows the order
 * libpng needs: header, then palette and transparency, then the info chunks, then the row
 * conversions, and last the pixels and the end. The picture helpers share solidPicture, which
 * fills the samples that writePng later reads back with the same channel count from channelsOf.
 */
#include "support/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

// Samples per pixel. Type 6 falls to the default, and so does every value not listed.
int channelsOf(int colorType) {
  switch (colorType) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    default: return 4;
  }
}

}  // namespace

void writePng(const std::string& path, const PngSpec& spec) {
  // A bare file name has no folder to make: it goes in the working folder.
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A folder that cannot be made does not throw here; the fopen below then fails and reports the
  // path.
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, where setjmp then returns non-zero. The
  // cleanup releases both libpng structures and the file before throwing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    throw std::runtime_error("libpng could not write " + path);
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // Steps by whole entries, so a trailing incomplete one is dropped: 7 bytes give 2 colours.
  for (size_t i = 0; i + 2 < spec.palette.size(); i += 3) {
    palette.push_back(png_color{spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
  }
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!spec.paletteAlpha.empty()) {
    png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()), nullptr);
  }
  // Negative means no transparent colour, and for RGB the red value alone decides. One structure
  // serves both kinds: libpng takes the grey or the RGB fields according to the colour type in the
  // header.
  if (spec.transparentGrey >= 0 || spec.transparentRgb[0] >= 0) {
    png_color_16 colour = {};
    colour.gray = static_cast<png_uint_16>(spec.transparentGrey);
    colour.red = static_cast<png_uint_16>(spec.transparentRgb[0]);
    colour.green = static_cast<png_uint_16>(spec.transparentRgb[1]);
    colour.blue = static_cast<png_uint_16>(spec.transparentRgb[2]);
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  png_write_info(png, info);
  // The rows below hold one byte per sample even at low depths; libpng packs them, for example
  // four 2-bit samples to a byte.
  if (spec.bitDepth < 8) png_set_packing(png);
  if (spec.bitDepth == 16) png_set_swap(png);  // rows below hold native 16-bit values

  int channels = channelsOf(spec.colorType);
  size_t bytes = spec.bitDepth == 16 ? 2 : 1;
  // All rows stay in memory until the write, because png_write_image takes the whole picture and
  // goes over it several times when interlaced.
  std::vector<std::vector<uint8_t>> rows(spec.height);
  for (int y = 0; y < spec.height; ++y) {
    rows[y].resize(static_cast<size_t>(spec.width) * channels * bytes);
    for (int i = 0; i < spec.width * channels; ++i) {
      // The samples must number width x height x channels, as the index is not checked. In an RGB
      // picture 4 pixels wide, row 1 starts at sample 12.
      int value = spec.samples[static_cast<size_t>(y) * spec.width * channels + i];
      if (bytes == 2) {
        uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(&rows[y][i * 2], &v, 2);
      } else {
        rows[y][i] = static_cast<uint8_t>(value);
      }
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

namespace {

// Every pixel the same: the low bytes of value, red first, one per channel.
PngSpec solidPicture(int width, int height, int colorType, uint32_t value) {
  PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.colorType = colorType;
  int channels = channelsOf(colorType);
  for (int i = 0; i < width * height; ++i) {
    // For RGB, 0x80FF gives 255, 128, 0. The depth stays at the default 8, so each byte is a full
    // sample.
    for (int c = 0; c < channels; ++c) spec.samples.push_back((value >> (8 * c)) & 0xFF);
  }
  return spec;
}

}  // namespace

PngSpec rgbaPicture(int width, int height, uint32_t rgba) { return solidPicture(width, height, 6, rgba); }
PngSpec rgbPicture(int width, int height, uint32_t rgb) { return solidPicture(width, height, 2, rgb); }
PngSpec greyPicture(int width, int height, int grey) {
  return solidPicture(width, height, 0, static_cast<uint32_t>(grey));
}
