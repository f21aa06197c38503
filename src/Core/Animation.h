#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class FrameList;

// A run of frames of one sprite sheet: a range first..last (either way) or
// an explicit list, played at a rate, looping or stopping on its last step.
class AnimationSequence {
 public:
  AnimationSequence(FrameList* image, int first, int last, float rate, bool loop);
  // Takes over frames (new[]); it must hold count > 0 entries.
  AnimationSequence(FrameList* image, int* frames, int count, float rate, bool loop);
  ~AnimationSequence();

  FrameList* getImage() const { return image; }
  // Steps of the sequence.
  int getFrameCount() const;
  // The sheet frame shown at a step.
  int getFrame(int step) const;
  void setFps(int rate);

  FrameList* image;
  int* frames;
  int first;
  int last;
  int fps;
  bool loop;
  int frameCount;
  float frameTime;

 private:
  AnimationSequence(const AnimationSequence&) = delete;
  AnimationSequence& operator=(const AnimationSequence&) = delete;
};

// The frame sequences of one object, one of them current, advanced with the
// frame time. Its state is part of every animated object's saved state.
class Animation {
 public:
  enum State { Stopped = 0, Playing = 1, RestartPending = 2 };
  // The saved record: int32 sequence, int32 step, int32 sequence count,
  // double left-over time, int32 state, back to back in native byte order.
  static const int SAVED_RECORD_SIZE = 24;

  Animation();
  ~Animation();

  // Each add takes over the frame list (one per sequence) and returns the index.
  int addSequence(FrameList* image, int first, int last, float rate, bool loop);
  // Frames a toward b, then on toward c; b appears once.
  int addSequenceVia(FrameList* image, int a, int b, int c, float rate, bool loop);
  int addSequenceFrames(FrameList* image, int* frames, int count, float rate, bool loop);
  // Every frame of the picture's sheet, its alpha mask kept.
  int addSequenceFromImage(const std::string& pictureName, float rate, bool loop);

  int getSequenceCount() const { return static_cast<int>(sequences.size()); }
  // Throws std::out_of_range for an index outside the list.
  AnimationSequence* getSequence(int index) const;
  int getCurrentSequenceIndex() const { return currentIndex; }
  AnimationSequence* getCurrentSequence() const { return currentSequence; }
  FrameList* getCurrentImage() const;
  int getCurrentFrame() const;
  int getFrameIndex() const { return frameIndex; }
  void setFrameIndex(int step) { frameIndex = step; }
  int getState() const { return state; }
  float getRemainder() const { return remainder; }

  // -1 or the current index goes on from the current step; another index
  // switches to that sequence, which starts at the next update.
  void play(int index);
  void stop();
  bool isPlaying() const { return state != Stopped; }
  void update(float dt);

  void saveState(std::ostream& out) const;
  void loadState(std::istream& in);

 private:
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;
  int add(AnimationSequence* sequence);

  std::vector<AnimationSequence*> sequences;
  int currentIndex;
  int frameIndex;
  float remainder;
  int state;
  AnimationSequence* currentSequence;
  int sequenceCount;
};
