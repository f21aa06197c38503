/*
 * Turns specification text into one sequence of an Animation. The text is split into fields and a
 * new FrameList is made first, because every frame number is checked against the sheet's frame
 * count. The frame part is then tried as a range, as a via range and finally as a comma list. The
 * frame lists and the array of listed frames are passed to the animation and not deleted here.
 */
#include "Objects/Enemies/AnimationSpec.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/xpressive/xpressive.hpp>
#include <vector>

#include "Core/Animation.h"
#include "Graphics/FrameList.h"
#include "Misc/Log.h"
#include "Objects/Enemies/EnemyProperties.h"

namespace {

namespace xp = boost::xpressive;

const float DEFAULT_RATE = 12.0f;

// Empty fields are kept, so "0-3/" yields two parts with an empty rate. Even an empty text yields
// one part, which is why callers may read parts[0] unchecked.
std::vector<std::string> fields(const std::string& text, const char* separator) {
  std::vector<std::string> parts;
  boost::split(parts, text, boost::is_any_of(separator), boost::token_compress_off);
  return parts;
}

// A frame of the sheet: numbers past either end become its first or last
// frame, so that no draw and no pixel test reads outside the picture.
int onSheet(int frame, const FrameList* sheet, const std::string& spec) {
  // On a sheet of 8 frames last is 7, so frame 12 becomes 7. A sheet without frames counts as
  // having frame 0.
  int last = sheet->getFrameCount() - 1;
  if (last < 0) last = 0;
  if (frame >= 0 && frame <= last) return frame;
  int used = frame < 0 ? 0 : last;
  Log::game("Animation \"%s\": frame %d is not on its sheet of %d frames, %d used", spec.c_str(),
            frame, last + 1, used);
  return used;
}

int addFramePart(Animation& animation, FrameList* sheet, const std::string& part, float rate,
                 bool loop, const std::string& spec) {
  // Both patterns must match the whole part, so "2-x" fails them and falls through to the list.
  // Being static, they are compiled once.
  static const xp::sregex range = xp::sregex::compile("^([0-9]+)-([0-9]+)$");
  static const xp::sregex viaRange = xp::sregex::compile("^([0-9]+)-([0-9]+)-([0-9]+)$");
  xp::smatch match;
  auto number = [&](int i) { return onSheet(leadingInt(match[i].str()), sheet, spec); };
  if (xp::regex_match(part, match, range)) {
    int first = number(1);
    int last = number(2);
    return animation.addSequence(sheet, first, last, rate, loop);
  }
  // The three numbers are clamped separately: on 8 frames, "0-9-2" runs through 0, 7 and 2.
  if (xp::regex_match(part, match, viaRange)) {
    int first = number(1);
    int middle = number(2);
    int last = number(3);
    return animation.addSequenceVia(sheet, first, middle, last, rate, loop);
  }
  std::vector<std::string> entries = fields(part, ",");
  int count = static_cast<int>(entries.size());
  int* frames = new int[entries.size()];
  for (int i = 0; i < count; ++i) frames[i] = onSheet(leadingInt(entries[i]), sheet, spec);
  return animation.addSequenceFrames(sheet, frames, count, rate, loop);
}

// The rate is the second field in every variant; only a missing field takes the default, not an
// empty one.
float rateOf(const std::vector<std::string>& parts) {
  if (parts.size() < 2) return DEFAULT_RATE;
  return static_cast<float>(leadingReal(parts[1]));
}

}  // namespace

int parseAnimationSpec(Animation& animation, const std::string& imageName,
                       const std::string& spec, bool loop, AnimationSpecVariant variant) {
  bool slash = variant == AnimationSpecVariant::Slash;
  FrameList* sheet = new FrameList(imageName, slash);
  std::vector<std::string> parts = fields(spec, slash ? "/" : ",");
  return addFramePart(animation, sheet, parts[0], rateOf(parts), loop, spec);
}

int parseAnimationSpec(Animation& animation, const std::string& spec, bool loop) {
  std::vector<std::string> parts = fields(spec, "|");
  FrameList* sheet = new FrameList(parts[0], true);
  float rate = rateOf(parts);
  if (parts.size() >= 3) return addFramePart(animation, sheet, parts[2], rate, loop, spec);
  // An empty sheet would give -1 here, so the sequence then falls back to frame 0 alone.
  int last = sheet->getFrameCount() - 1;
  return animation.addSequence(sheet, 0, last < 0 ? 0 : last, rate, loop);
}
