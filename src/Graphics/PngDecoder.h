#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Decodes PNG pictures with libpng into buffers padded to power-of-two
// sizes, the picture in the top-left corner, or into buffers of the
// picture's own size when asked. It knows nothing of GL: the
// texture code decides what to upload, and turns failures into its own
// assertions.

enum class PngStatus {
  Ok,
  NotOpened,         // nothing there (or no path)
  NotRegular,        // something stands there that is not a regular file, or it does not open
  NotPng,            // fewer than 8 bytes, or no PNG signature
  CreateReadFailed,  // libpng could not create its read structure
  CreateInfoFailed,  // ... or its info structure
  DecodeFailed,      // libpng reported an error (message says which)
  UnsupportedType,   // a colour type the game does not take
  TooLarge,          // a padded side above the texture size limit
};

struct PngPicture {
  int width = 0;   // the picture's own size in pixels
  int height = 0;
  int paddedWidth = 0;  // each the smallest power of two not below the side
  int paddedHeight = 0;
  int colorType = -1;   // as the file gives it (0, 2, 3, 4, 6)
  int bitDepth = 0;
  bool hasTransparencyChunk = false;  // tRNS
  int bytesPerTexel = 0;              // 4 for colour pictures, 1 for grey ones
  // The buffer's size: the padded size, or the picture's own when the
  // decode was asked for no padding.
  int bufferWidth = 0;
  int bufferHeight = 0;
  // bufferWidth x bufferHeight texels, rows of bufferWidth, top row first.
  std::unique_ptr<uint8_t[]> pixels;
};

struct PngResult {
  PngStatus status = PngStatus::Ok;
  std::string message;  // what went wrong, for the log
  bool ok() const { return status == PngStatus::Ok; }
};

// The side itself when it is 1 or a power of two, else the next power of two.
int paddedTextureSize(int side);
// The largest padded side the decoders take under a texture size limit.
int textureSideLimit(int maxTextureSize);

// Colour pictures: every accepted colour type ends as 8-bit R, G, B, A.
// Sides above maxTextureSize are refused (a limit of 0 or less means the
// limit is unknown; sides above 16384 are refused all the same). The padded
// margin is transparent black. Unpadded, the buffer holds the picture alone;
// the size limit still applies to the padded sides, so that a picture taken
// at its own size can always be taken padded too.
PngResult decodeColorPng(const std::string& path, int maxTextureSize, PngPicture& picture,
                         bool padded = true);

// Alpha pictures: reduced to one 8-bit grey byte per texel (an RGB picture
// gives its blue channel, a palette picture libpng's default grey). The
// padded margin is filled with marginValue.
PngResult decodeGreyPng(const std::string& path, int maxTextureSize, uint8_t marginValue,
                        PngPicture& picture, bool padded = true);
