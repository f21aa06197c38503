#pragma once

#include <string>

class Animation;

// Animation specifications: the text of a level property that says which
// frames of a sprite sheet form one sequence and how fast it plays. Each
// call adds one sequence, with a frame list of its own, to the animation and
// returns its index.
//
// The frame part is a range "first-last", a via range "first-middle-last"
// (first to middle, then on to last) or else a list "a,b,c" of leading
// integers ("2-x" is the one-frame list 2). The rate is a leading real
// number of frames per second, 12 when its field is missing, 0 (a still
// sequence) when it is empty. Frames outside the sheet are put back on its
// first or last frame, with a log line.
//
// Each enemy kind reads one of three variants:
// - slash: "0-3/8", the sheet from another property, its alpha mask kept;
// - comma: "0-3,8", the same with ',' before the rate and no alpha mask (an
//   explicit list can then hold only one frame: "1,2,3" is frame 1 at 2);
// - bar: "sheet|rate|frames", the sheet named in the text, its alpha mask
//   kept; without the frame part the whole sheet plays.
enum class AnimationSpecVariant { Slash, Comma };

int parseAnimationSpec(Animation& animation, const std::string& imageName,
                       const std::string& spec, bool loop, AnimationSpecVariant variant);
// The bar variant.
int parseAnimationSpec(Animation& animation, const std::string& spec, bool loop);
