#pragma once

#include "Graphics/Color.h"
#include "Misc/IntRect.h"

// An untextured rectangle in drawable pixels, its colour times the global tint.
void fillRect(const IntRect& rect, Color color);
