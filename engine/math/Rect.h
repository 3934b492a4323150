// Axis-aligned 2D rectangle for screen layouts and hit tests (GUI coordinates: origin top-left,
// y grows downwards, so yMin is the top edge).
#pragma once

#include "engine/math/Vector.h"

namespace talon {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return Rect(xmin, ymin, xmax - xmin, ymax - ymin);
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Half-open: the left and top edges belong to the rect, the right and bottom edges do not,
    // so rects that tile the screen side by side never both claim a point on their shared edge.
    // A rect with negative width or height contains nothing unless allowInverse is set, in which
    // case it is treated as the same area with its corners swapped.
    constexpr bool Contains(const Vector2& point, bool allowInverse = false) const {
        Rect r = allowInverse ? Normalized() : *this;
        return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
    }
    // True when the interiors intersect: rects that only touch along an edge do not overlap.
    constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
        Rect a = allowInverse ? Normalized() : *this;
        Rect b = allowInverse ? other.Normalized() : other;
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
    }
    // The same area with non-negative width and height.
    constexpr Rect Normalized() const {
        Rect r = *this;
        if (r.width < 0.0f) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace talon
