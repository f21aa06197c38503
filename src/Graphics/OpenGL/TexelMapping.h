#pragma once

#include "Graphics/OpenGL/TextureManager.h"

// A texture as the batch's coordinates see it: its size in texels and the
// shifts that turn a texel coordinate into the batch's 16.16 fixed point.
struct TexelGrid {
  int width;
  int height;
  int shiftS;
  int shiftT;
};

// Whether every quad (six vertices: BL, BR, TL, BR, TL, TR) is upright, of
// as many pixels as it takes texels on each side (mirrored or not), and takes
// them from inside the texture: then every pixel centre samples a texel
// centre, and nearest sampling gives the same texel at any texture size.
bool mapsTexelsOneToOne(const BatchVertex* vertices, int count, const TexelGrid& grid);
