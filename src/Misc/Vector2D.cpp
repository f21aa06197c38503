/*
 * Takes the square root of the summed squares: (3, 4) gives 5.
 */
#include "Misc/Vector2D.h"

#include <cmath>

float Vector2D::length() const { return std::sqrt(x * x + y * y); }
