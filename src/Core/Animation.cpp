/*
 * Steps sprite sequences along with the frame time, and saves or restores where they stand. The
 * add methods hand sequences to the Animation, which deletes them, and each sequence deletes its
 * own sheet and frame list. play selects another sequence and marks a restart; the next update
 * carries that out, and later ones turn elapsed time into whole steps and keep the rest. Sequences
 * must be added before loadState, which looks the saved index up among them.
 */
#include "Core/Animation.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "Graphics/FrameList.h"
#include "Misc/Assert.h"
#include "Misc/NumberText.h"

namespace {

// A rate of 0, a negative one or NaN gives a still sequence (no steps, no
// left-over time) rather than an infinite frame time.
void applyRate(float rate, int& fps, float& frameTime) {
  if (rate > 0.0f) {
    fps = clampToInt(rate);
    frameTime = 1.0f / rate;
  } else {
    fps = 0;
    frameTime = 0.0f;
  }
}

void writeInt(std::ostream& out, int32_t value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

AnimationSequence::AnimationSequence(FrameList* sheet, int firstFrame, int lastFrame, float rate,
                                     bool looping)
    : image(sheet), frames(nullptr), first(firstFrame), last(lastFrame), loop(looping), frameCount(0) {
  applyRate(rate, fps, frameTime);
}

AnimationSequence::AnimationSequence(FrameList* sheet, int* frames, int numFrames, float rate,
                                     bool looping)
    : image(sheet), frames(frames), first(-1), last(-1), loop(looping), frameCount(numFrames) {
  QUARVL_ASSERT(frames != NULL && numFrames !=0);
  QUARVL_ASSERT(numFrames > 0);
  applyRate(rate, fps, frameTime);
}

AnimationSequence::~AnimationSequence() {
  // Two sequences given the same sheet would delete it twice.
  delete image;
  delete[] frames;
}

int AnimationSequence::getFrameCount() const {
  if (frames) return frameCount;
  // Both ends count, in either direction: 5 to 2 is 4 frames.
  return std::abs(last - first) + 1;
}

// Steps outside the sequence are pulled to its nearest end. For the range 5 to 2, step 1 shows
// frame 4 and step 9 shows frame 2.
int AnimationSequence::getFrame(int step) const {
  int count = getFrameCount();
  if (step >= count) step = count - 1;
  if (step < 0) step = 0;
  if (frames) return frames[step];
  if (last > first) return first + step;
  if (last < first) return first - step;
  return first;
}

void AnimationSequence::setFps(int rate) { applyRate(static_cast<float>(rate), fps, frameTime); }

Animation::Animation()
    : currentIndex(0),
      frameIndex(0),
      remainder(0.0f),
      state(Stopped),
      currentSequence(nullptr),
      sequenceCount(0) {}

Animation::~Animation() {
  for (AnimationSequence* sequence : sequences) delete sequence;
}

int Animation::add(AnimationSequence* sequence) {
  sequences.push_back(sequence);
  sequenceCount = static_cast<int>(sequences.size());
  // currentIndex starts at 0, so the first sequence added becomes current without a call to play.
  currentSequence = currentIndex >= 0 && currentIndex < sequenceCount ? sequences[currentIndex]
                                                                      : sequences.front();
  return sequenceCount - 1;
}

int Animation::addSequence(FrameList* image, int first, int last, float rate, bool loop) {
  return add(new AnimationSequence(image, first, last, rate, loop));
}

int Animation::addSequenceVia(FrameList* image, int a, int b, int c, float rate, bool loop) {
  // For 2, 5, 3 this is 3 + 2 + 1 = 6 entries: 2, 3, 4, 5, 4, 3. It must match what the loops
  // write.
  int count = std::abs(b - a) + std::abs(c - b) + 1;
  int* frames = new int[count];
  int n = 0;
  int step = b >= a ? 1 : -1;
  for (int f = a; f != b; f += step) frames[n++] = f;
  frames[n++] = b;
  step = c >= b ? 1 : -1;
  // Steps before storing, so b is not repeated and c is included; nothing is added when c equals
  // b.
  for (int f = b; f != c;) {
    f += step;
    frames[n++] = f;
  }
  return add(new AnimationSequence(image, frames, count, rate, loop));
}

int Animation::addSequenceFrames(FrameList* image, int* frames, int count, float rate, bool loop) {
  return add(new AnimationSequence(image, frames, count, rate, loop));
}

int Animation::addSequenceFromImage(const std::string& pictureName, float rate, bool loop) {
  FrameList* image = new FrameList(pictureName, true);
  return addSequence(image, 0, image->getFrameCount() - 1, rate, loop);
}

AnimationSequence* Animation::getSequence(int index) const {
  // A negative index becomes a huge unsigned one and throws as well.
  return sequences.at(static_cast<size_t>(index));
}

FrameList* Animation::getCurrentImage() const {
  return currentSequence ? currentSequence->getImage() : nullptr;
}

int Animation::getCurrentFrame() const {
  if (!currentSequence) return 0;
  // Until the pending restart, the step reached belongs to the old sequence.
  return currentSequence->getFrame(state == RestartPending ? 0 : frameIndex);
}

void Animation::play(int index) {
  // A finished sequence that does not loop goes on from its last step, so it stops again once a
  // step is due.
  if (index == -1 || index == currentIndex) {
    state = Playing;
    return;
  }
  // at throws before any member changes, so a bad index leaves the current sequence playing as it
  // was.
  currentSequence = sequences.at(static_cast<size_t>(index));
  currentIndex = index;
  state = RestartPending;
}

void Animation::stop() { state = Stopped; }

void Animation::update(float dt) {
  // This update's dt is not counted, so the new sequence begins on step 0 with no time left over
  // from the old one.
  if (state == RestartPending) {
    remainder = 0.0f;
    frameIndex = 0;
    state = Playing;
    return;
  }
  if (state != Playing || !currentSequence) return;
  int n = currentSequence->getFrameCount();
  float x = (dt + remainder) * static_cast<float>(currentSequence->fps);
  int steps = clampToInt(x);
  // The part of x not taken as steps, back in seconds: at 10 fps, an x of 2.25 taken as 2 steps
  // leaves 0.025.
  remainder = currentSequence->frameTime * (x - static_cast<float>(steps));
  // A NaN or infinity kept here would spoil the time sum of every later update.
  if (!std::isfinite(remainder)) remainder = 0.0f;
  // Summed in 64 bits, as a very large step count added to frameIndex could overflow an int.
  long long index = static_cast<long long>(frameIndex) + steps;
  if (index < n) {
    frameIndex = static_cast<int>(index);
  } else if (currentSequence->loop) {
    // Steps past the end carry into the next round: step 3 of 4 plus 2 gives 5, which wraps to 1.
    frameIndex = static_cast<int>(index % n);
  } else {
    frameIndex = n - 1;
    state = Stopped;
  }
}

// loadState reads these fields back in the same order and widths, so both must change together.
void Animation::saveState(std::ostream& out) const {
  writeInt(out, currentIndex);
  writeInt(out, frameIndex);
  writeInt(out, sequenceCount);
  double left = static_cast<double>(remainder);
  out.write(reinterpret_cast<const char*>(&left), sizeof left);
  writeInt(out, state);
}

void Animation::loadState(std::istream& in) {
  // A field that cannot be read is 0, and so is every field after it.
  bool good = true;
  auto readInt = [&]() -> int32_t {
    int32_t value = 0;
    if (good && !in.read(reinterpret_cast<char*>(&value), sizeof value)) good = false;
    return good ? value : 0;
  };
  int32_t index = readInt();
  int32_t step = readInt();
  int32_t count = readInt();
  double left = 0.0;
  if (good && !in.read(reinterpret_cast<char*>(&left), sizeof left)) good = false;
  if (!good) left = 0.0;
  // Read before the lookup, so a complete record is consumed even when its index makes the lookup
  // throw.
  int32_t savedState = readInt();

  // Throws std::out_of_range before anything changes.
  AnimationSequence* sequence = sequences.at(static_cast<size_t>(index));
  currentIndex = index;
  currentSequence = sequence;
  sequenceCount = count;
  remainder = std::isfinite(left) ? static_cast<float>(left) : 0.0f;
  state = savedState;
  // A stale or damaged record must not point past the sequence's frames.
  int n = sequence->getFrameCount();
  // A saved step of 7 in a sequence of 4 becomes 3.
  frameIndex = step < 0 ? 0 : (step >= n ? n - 1 : step);
}
