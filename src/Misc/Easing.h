#pragma once

// Easing curves: each maps the elapsed time t of a run of duration d to a
// value that starts at b and changes by c, in single precision. The kinds
// are stateless; a tween runner refers to one static instance of each, by
// the index the kinds are listed in here.
namespace tween {

class Easing {
 public:
  virtual float easeIn(float t, float b, float c, float d) = 0;
  virtual float easeOut(float t, float b, float c, float d) = 0;
  virtual float easeInOut(float t, float b, float c, float d) = 0;

 protected:
  ~Easing() {}
};

enum EasingKind {
  LINEAR = 0, SINE, QUINT, QUART, QUAD, EXPO, ELASTIC, CUBIC, CIRC, BOUNCE, BACK,
  EASING_KIND_COUNT
};
enum EasingMode { EASE_IN = 0, EASE_OUT = 1, EASE_IN_OUT = 2 };

#define QUARVL_EASING_KIND(Name)                                   \
  class Name : public Easing {                                     \
   public:                                                         \
    float easeIn(float t, float b, float c, float d) override;     \
    float easeOut(float t, float b, float c, float d) override;    \
    float easeInOut(float t, float b, float c, float d) override;  \
  };

QUARVL_EASING_KIND(Linear)
QUARVL_EASING_KIND(Sine)
QUARVL_EASING_KIND(Quint)
QUARVL_EASING_KIND(Quart)
QUARVL_EASING_KIND(Quad)
QUARVL_EASING_KIND(Expo)
QUARVL_EASING_KIND(Elastic)
QUARVL_EASING_KIND(Cubic)
QUARVL_EASING_KIND(Circ)
QUARVL_EASING_KIND(Bounce)
QUARVL_EASING_KIND(Back)

#undef QUARVL_EASING_KIND

// The static instance of a kind (0 Linear to 10 Back); null outside that range.
Easing* easingOfKind(int kind);
// One curve of a kind in a mode (0 in, 1 out, 2 in-out).
float ease(int kind, int mode, float t, float b, float c, float d);

}  // namespace tween
