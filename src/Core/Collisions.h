#pragma once

#include "Misc/Vector2D.h"

class GameObject;

// Whether level objects touch, in tiles. An object's box runs from
// position - size x anchor to position + size x (1 - anchor) on each axis
// (a negative size mirrors it); boxes are half-open, so boxes that only
// share an edge do not touch. Where the objects can be tested pixel by
// pixel (visible, with an image) the answer is refined on the alpha of
// their current frames, so a coin or a thin spike only counts where it is
// drawn. Each caller decides what a touch means.

// The two objects overlap; where both are visible and have an image, some
// sample of the overlap has an alpha above 9 in both.
bool objectsCollide(const GameObject* a, const GameObject* b);
// The object overlaps the rectangle from corner to corner + size (a
// negative size is taken as it is, and so covers nothing); where the object
// is visible and has an image, some sample has an alpha above 99.
bool objectHitsRect(const GameObject* object, const Vector2D& corner, const Vector2D& size);
// The object is visible and its box overlaps the rectangle centre +- size / 2
// (a negative size mirrors like an object's); boxes only.
bool objectOverlapsRect(const GameObject* object, const Vector2D& centre, const Vector2D& size);
