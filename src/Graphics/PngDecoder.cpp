/*
 * Turns a PNG file into 8-bit RGBA or single grey bytes through libpng. Both public decoders end
 * in decode, which opens the file, checks the signature, creates the libpng structures and frees
 * them again; runDecode between those steps makes the calls that may long jump. The two share one
 * ReadState, so sizes, buffers and error text outlive a jump. The caller's picture is written only
 * on success; a failure comes back as status and message.
 */
#include "Graphics/PngDecoder.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "Misc/DataFile.h"

namespace {

// Sides above this are refused even when GL gives no limit, so that a
// damaged header cannot ask for gigabytes.
const int kLargestSide = 16384;

// Everything the decode touches after setjmp lives here, not in locals, so
// a long jump back out of libpng leaves nothing undefined behind.
struct ReadState {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Null until allocated, so decode may delete it after a failure at any step; on success it
  // passes to the picture.
  uint8_t* pixels = nullptr;
  png_bytep* rows = nullptr;
  PngStatus status = PngStatus::Ok;
  // A fixed array: onError copies libpng's text here before jumping, cut to 255 characters.
  char message[256] = {0};
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colorType = -1;
  bool transparency = false;
  int paddedWidth = 0;
  int paddedHeight = 0;
  int bufferWidth = 0;
  int bufferHeight = 0;
};

// libpng does not expect its error handler to return. The jump lands in runDecode's setjmp, which
// reports failure to decode.
void onError(png_structp png, png_const_charp message) {
  ReadState* state = static_cast<ReadState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message ? message : "libpng error");
  png_longjmp(png, 1);
}

// Warnings (unknown chunks, odd gamma values) change nothing about the
// pixels we keep, so they are not shown.
void onWarning(png_structp, png_const_charp) {}

// A short read raises an error instead of returning, so libpng never works on a half-filled
// buffer.
void onRead(png_structp png, png_bytep data, png_size_t length) {
  ReadState* state = static_cast<ReadState*>(png_get_io_ptr(png));
  if (std::fread(data, 1, length, state->file) != length) png_error(png, "the file ends early");
}

// Each case brings its type to four 8-bit channels. A 4-bit palette index without tRNS, for
// example, becomes three colour bytes and then a filler byte of 0xFF.
void setColorTransforms(png_structp png, const ReadState& s) {
  switch (s.colorType) {
    case PNG_COLOR_TYPE_GRAY:
      if (s.bitDepth == 16) png_set_strip_16(png);
      if (s.bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
      png_set_gray_to_rgb(png);
      // Just one branch adds the fourth byte: alpha made from tRNS, or an opaque filler after the
      // colour.
      if (s.transparency) {
        png_set_tRNS_to_alpha(png);
      } else {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
      }
      break;
    case PNG_COLOR_TYPE_RGB:
      if (s.bitDepth == 16) png_set_strip_16(png);
      // The transparency flag is not consulted for RGB: a tRNS colour key is ignored and each
      // pixel gets alpha 255.
      png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
      break;
    case PNG_COLOR_TYPE_PALETTE:
      png_set_palette_to_rgb(png);
      if (s.transparency) {
        png_set_tRNS_to_alpha(png);
      } else {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
      }
      break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      if (s.bitDepth == 16) png_set_strip_16(png);
      if (s.bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
      png_set_gray_to_rgb(png);
      break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      if (s.bitDepth == 16) png_set_strip_16(png);
      break;
    default:
      break;
  }
}

// Each case ends at one 8-bit channel. Alpha is dropped, not blended in, so hidden pixels keep
// their grey value.
void setGreyTransforms(png_structp png, const ReadState& s) {
  switch (s.colorType) {
    case PNG_COLOR_TYPE_GRAY:
      if (s.bitDepth == 16) png_set_strip_16(png);
      if (s.bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
      break;
    case PNG_COLOR_TYPE_RGB:
      // Weights of 1/100000 for red and green come out as 0: the blue channel.
      png_set_rgb_to_gray_fixed(png, PNG_ERROR_ACTION_NONE, 1, 1);
      if (s.bitDepth == 16) png_set_strip_16(png);
      break;
    case PNG_COLOR_TYPE_PALETTE:
      png_set_palette_to_rgb(png);
      // Negative weights select libpng's default coefficients, unlike the near-zero ones used for
      // RGB and RGBA.
      png_set_rgb_to_gray(png, PNG_ERROR_ACTION_NONE, -1.0, -1.0);
      // The expansion turns a tRNS chunk into an alpha channel; an alpha
      // picture keeps one byte per texel.
      if (s.transparency) png_set_strip_alpha(png);
      if (s.bitDepth == 16) png_set_strip_16(png);
      break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      if (s.bitDepth == 16) png_set_strip_16(png);
      if (s.bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
      png_set_strip_alpha(png);
      break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      png_set_rgb_to_gray_fixed(png, PNG_ERROR_ACTION_NONE, 1, 1);
      if (s.bitDepth == 16) png_set_strip_16(png);
      png_set_strip_alpha(png);
      break;
    default:
      break;
  }
}

bool isColorTypeTaken(int type) {
  return type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_RGB ||
         type == PNG_COLOR_TYPE_PALETTE || type == PNG_COLOR_TYPE_GRAY_ALPHA ||
         type == PNG_COLOR_TYPE_RGB_ALPHA;
}

// Only trivial locals here: libpng may jump back to the setjmp at any call.
bool runDecode(ReadState* s, bool grey, bool padded, int maxTextureSize, uint8_t marginValue) {
  // Armed before the reading calls below, all of which stay in this function: a jump into a
  // function that has already returned is undefined. After an error, control comes back here with
  // a nonzero value and the message filled in.
  if (setjmp(png_jmpbuf(s->png))) {
    s->status = PngStatus::DecodeFailed;
    return false;
  }
  png_set_read_fn(s->png, s, onRead);
  // decode has already consumed the 8 signature bytes; without this libpng would look for them at
  // the current file position.
  png_set_sig_bytes(s->png, 8);
  png_read_info(s->png, s->info);
  s->width = png_get_image_width(s->png, s->info);
  s->height = png_get_image_height(s->png, s->info);
  s->bitDepth = png_get_bit_depth(s->png, s->info);
  s->colorType = png_get_color_type(s->png, s->info);
  s->transparency = png_get_valid(s->png, s->info, PNG_INFO_tRNS) != 0;

  if (!grey && !isColorTypeTaken(s->colorType)) {
    s->status = PngStatus::UnsupportedType;
    std::snprintf(s->message, sizeof s->message, "colour type %d is not supported", s->colorType);
    return false;
  }
  int limit = textureSideLimit(maxTextureSize);
  // Raw sides are compared first, so the casts to int see at most 16384. With a limit of 2048, a
  // side of 1025 pads to 2048 and passes, while 2049 pads to 4096 and is refused.
  if (s->width > static_cast<png_uint_32>(kLargestSide) ||
      s->height > static_cast<png_uint_32>(kLargestSide) ||
      paddedTextureSize(static_cast<int>(s->width)) > limit ||
      paddedTextureSize(static_cast<int>(s->height)) > limit) {
    s->status = PngStatus::TooLarge;
    std::snprintf(s->message, sizeof s->message, "%ux%u pixels exceed the texture limit of %d",
                  static_cast<unsigned>(s->width), static_cast<unsigned>(s->height), limit);
    return false;
  }
  s->paddedWidth = paddedTextureSize(static_cast<int>(s->width));
  s->paddedHeight = paddedTextureSize(static_cast<int>(s->height));
  s->bufferWidth = padded ? s->paddedWidth : static_cast<int>(s->width);
  s->bufferHeight = padded ? s->paddedHeight : static_cast<int>(s->height);

  if (grey) {
    setGreyTransforms(s->png, *s);
  } else {
    setColorTransforms(s->png, *s);
  }
  png_set_interlace_handling(s->png);
  // Must follow the transform calls: from here on the row size libpng reports is that of the
  // transformed picture, which the next check relies on.
  png_read_update_info(s->png, s->info);

  size_t bytesPerTexel = grey ? 1 : 4;
  // Whatever the transforms made of the picture, rows must fit the buffer.
  if (png_get_rowbytes(s->png, s->info) != s->width * bytesPerTexel) {
    s->status = PngStatus::DecodeFailed;
    std::snprintf(s->message, sizeof s->message,
                  "the picture does not reduce to %u byte(s) per pixel",
                  static_cast<unsigned>(bytesPerTexel));
    return false;
  }
  // At the largest, 16384 x 4 bytes by 16384 rows is 1073741824 bytes, which still fits a 32-bit
  // size_t.
  size_t stride = static_cast<size_t>(s->bufferWidth) * bytesPerTexel;
  size_t size = stride * static_cast<size_t>(s->bufferHeight);
  s->pixels = new uint8_t[size];
  std::memset(s->pixels, marginValue, size);
  s->rows = new png_bytep[s->height];
  // Rows are spaced by the buffer's width, not the picture's. A padded 100x60 colour picture has a
  // stride of 512: bytes 400 to 511 of each row, and rows 60 to 63, keep the margin value.
  for (png_uint_32 i = 0; i < s->height; ++i) s->rows[i] = s->pixels + i * stride;
  png_read_image(s->png, s->rows);
  return true;
}

PngResult decode(const std::string& path, bool grey, bool padded, int maxTextureSize,
                 uint8_t marginValue, PngPicture& picture) {
  PngResult result;
  // Never waits: a FIFO or a device in the picture's place is refused.
  std::string reason;
  int openErrno = 0;
  int fd = path.empty() ? -1 : DataFile::openRegular(path, O_RDONLY, reason, &openErrno);
  std::FILE* file = fd >= 0 ? fdopen(fd, "rb") : nullptr;
  if (fd >= 0 && !file) {
    // Read before close, which may change errno. Once fdopen succeeds, fclose closes the
    // descriptor too.
    reason = std::strerror(errno);
    close(fd);
  }
  if (!file) {
    // ENOTDIR means a parent in the path is not a directory, so it counts as missing like ENOENT;
    // other failures keep their own reason.
    bool missing = path.empty() || openErrno == ENOENT || openErrno == ENOTDIR;
    result.status = missing ? PngStatus::NotOpened : PngStatus::NotRegular;
    result.message = missing ? "the file does not open" : reason;
    return result;
  }
  png_byte signature[8];
  if (std::fread(signature, 1, 8, file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    std::fclose(file);
    result.status = PngStatus::NotPng;
    result.message = "not a PNG file";
    return result;
  }

  ReadState s;
  s.file = file;
  // The state's address is what onError gets back, so it must outlive the read structure.
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, onError, onWarning);
  if (!s.png) {
    std::fclose(file);
    result.status = PngStatus::CreateReadFailed;
    result.message = "png_create_read_struct failed";
    return result;
  }
  s.info = png_create_info_struct(s.png);
  if (!s.info) {
    png_destroy_read_struct(&s.png, nullptr, nullptr);
    std::fclose(file);
    result.status = PngStatus::CreateInfoFailed;
    result.message = "png_create_info_struct failed";
    return result;
  }

  bool ok = runDecode(&s, grey, padded, maxTextureSize, marginValue);
  // Freed on both outcomes; still null, and harmless to delete, when runDecode stopped early.
  delete[] s.rows;
  png_destroy_read_struct(&s.png, &s.info, nullptr);
  std::fclose(file);
  if (!ok) {
    delete[] s.pixels;
    result.status = s.status;
    result.message = s.message;
    return result;
  }

  picture.width = static_cast<int>(s.width);
  picture.height = static_cast<int>(s.height);
  picture.paddedWidth = s.paddedWidth;
  picture.paddedHeight = s.paddedHeight;
  picture.bufferWidth = s.bufferWidth;
  picture.bufferHeight = s.bufferHeight;
  picture.colorType = s.colorType;
  picture.bitDepth = s.bitDepth;
  picture.hasTransparencyChunk = s.transparency;
  picture.bytesPerTexel = grey ? 1 : 4;
  picture.pixels.reset(s.pixels);
  return result;
}

}  // namespace

// Doubles from 1: 100 gives 128, 64 stays 64, zero or less gives 1. Stopping at 2^30 keeps the
// shift from overflowing.
int paddedTextureSize(int side) {
  if (side <= 1) return 1;
  int padded = 1;
  while (padded < side && padded < (1 << 30)) padded <<= 1;
  return padded;
}

// 2048 stays 2048; 0, negative values and 32768 all give 16384.
int textureSideLimit(int maxTextureSize) {
  return maxTextureSize > 0 && maxTextureSize < kLargestSide ? maxTextureSize : kLargestSide;
}

PngResult decodeColorPng(const std::string& path, int maxTextureSize, PngPicture& picture,
                         bool padded) {
  return decode(path, false, padded, maxTextureSize, 0, picture);
}

// Unpadded, the picture covers the whole buffer and marginValue leaves no trace.
PngResult decodeGreyPng(const std::string& path, int maxTextureSize, uint8_t marginValue,
                        PngPicture& picture, bool padded) {
  return decode(path, true, padded, maxTextureSize, marginValue, picture);
}
