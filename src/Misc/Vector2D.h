#pragma once

// Two single-precision floats: positions, sizes, velocities and scales, in
// tiles or pixels. All arithmetic is component-wise.
struct Vector2D {
  float x;
  float y;

  Vector2D() : x(0.0f), y(0.0f) {}
  explicit Vector2D(float v) : x(v), y(v) {}
  Vector2D(float x, float y) : x(x), y(y) {}

  Vector2D operator+(const Vector2D& b) const { return Vector2D(x + b.x, y + b.y); }
  Vector2D operator-(const Vector2D& b) const { return Vector2D(x - b.x, y - b.y); }
  Vector2D operator*(const Vector2D& b) const { return Vector2D(x * b.x, y * b.y); }
  // Scaling by a plain number, used by the characters and screens.
  Vector2D operator*(float k) const { return Vector2D(x * k, y * k); }
  // Component-wise division; (0, 0) when either component of the divisor is 0.
  Vector2D operator/(const Vector2D& b) const {
    if (b.x == 0.0f || b.y == 0.0f) return Vector2D();
    return Vector2D(x / b.x, y / b.y);
  }

  Vector2D& operator+=(const Vector2D& b) { x += b.x; y += b.y; return *this; }
  Vector2D& operator-=(const Vector2D& b) { x -= b.x; y -= b.y; return *this; }
  Vector2D& operator*=(const Vector2D& b) { x *= b.x; y *= b.y; return *this; }
  Vector2D& operator*=(float k) { x *= k; y *= k; return *this; }

  bool operator==(const Vector2D& b) const { return x == b.x && y == b.y; }
  bool operator!=(const Vector2D& b) const { return !(*this == b); }

  float lengthSquared() const { return x * x + y * y; }
  float length() const;
  float distanceSquared(const Vector2D& o) const {
    float dx = x - o.x;
    float dy = y - o.y;
    return dx * dx + dy * dy;
  }
};
