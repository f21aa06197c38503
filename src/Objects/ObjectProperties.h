#pragma once

#include <string>

#include "Misc/PropertyMap.h"
#include "Misc/Vector2D.h"

class FrameList;
class Sound;

// Readers of the properties that level objects share.
namespace ObjectProperties {

// A sound of the property's name; null when the object has no such property.
Sound* optionalSound(const PropertyMap& properties, const std::string& key);
// A frame list (no alpha mask kept) of the property's picture; null when absent.
FrameList* optionalFrames(const PropertyMap& properties, const std::string& key);
// A decimal number (as the C library reads it); the fallback when absent.
// A value that is no finite number reads as 0, as a text without a number does.
float number(const PropertyMap& properties, const std::string& key, float fallback);
// Two decimal numbers "x,y"; a missing second number is 0.
Vector2D numberPair(const std::string& text);

}  // namespace ObjectProperties
