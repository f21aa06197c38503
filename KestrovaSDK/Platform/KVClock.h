#pragma once

namespace kv {

// Wall-clock time in seconds since the Unix epoch (UTC), and a monotonic time
// for measuring intervals. Everything that reads the time goes through this.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
  virtual double monotonic() const = 0;
};

// The system's clocks.
class SystemClock : public Clock {
 public:
  double now() const override;
  double monotonic() const override;
};

// A clock that moves only when told (tests).
class ManualClock : public Clock {
 public:
  explicit ManualClock(double start = 1798761600.0) : time(start) {}
  double now() const override { return time; }
  double monotonic() const override { return time; }
  void set(double seconds) { time = seconds; }
  void advance(double seconds) { time += seconds; }

 private:
  double time;
};

}  // namespace kv
