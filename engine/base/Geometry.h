// Plain value types shared by every engine module: points, sizes, rectangles,
// colours and 2D affine transforms. Units are design points unless a comment
// says otherwise; the y axis points up.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares floats exactly, with no tolerance, so two results computed by different routes may
    // differ in the last bit and count as unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

using Point = Vec2;

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// The edges assume a width and height of zero or more. With a negative width maxX() falls left of
// minX(), and containsPoint() then matches nothing.
struct Rect {
    Vec2 origin;  // bottom-left corner
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }

    // Edges count as inside: a tap exactly on a border hits.
    constexpr bool containsPoint(Vec2 p) const {
        // A rectangle at (10, 20) sized 30 by 40 accepts x from 10 to 40 and y from 20 to 60. One
        // of zero size still contains its own origin.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Touching rectangles intersect; the game's hit test depends on that.
    constexpr bool intersectsRect(const Rect& r) const {
        // Looks for a gap on either axis and negates the answer. Spans 0..10 and 10..20 leave
        // none, because 10 < 10 is false; changing < to <= would make touching rectangles miss.
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Not explicit, so a Color3B can be passed where a Color4B is expected and becomes fully
    // opaque.
    constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4F&) const = default;
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
    // The defaults form the identity, which is why identity() can return an empty initializer.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (this * o) applies o first, then this.
    constexpr AffineTransform operator*(const AffineTransform& o) const {
        // The order matters: translation(10, 0) * scale(2, 2) sends (3, 4) to (6, 8) and then (16,
        // 8), while the reverse product gives (26, 8). The offset of o passes through this matrix
        // before tx and ty are added.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse.
        // The caller gets the identity and no other sign of it; the test is exact, so a tiny
        // determinant still yields very large factors.
        if (det == 0.0f) return identity();
        float inv = 1.0f / det;
        return {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    // Axis-aligned box around the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
    constexpr bool operator==(const AffineTransform&) const = default;
};

inline Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed, since a rotation or mirror can make any of them the extreme. A
    // quarter turn mapping (x, y) to (-y, x) takes the rectangle (0, 0, 4, 2) to the box (-2, 0,
    // 2, 4).
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                 apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    // Seeded from a real corner; starting at zero would stretch the box to include the origin.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::fmin(x0, q.x);
        x1 = std::fmax(x1, q.x);
        y0 = std::fmin(y0, q.y);
        y1 = std::fmax(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
