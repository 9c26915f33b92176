// SPDX-License-Identifier: MIT
#pragma once

// A point in a view's or the screen's coordinates: x to the right, y downwards.

class BPoint {
public:
    float x;
    float y;

    constexpr BPoint() : x(0.0f), y(0.0f) {}
    constexpr BPoint(float px, float py) : x(px), y(py) {}

    constexpr void Set(float px, float py) {
        x = px;
        y = py;
    }

    constexpr BPoint operator+(const BPoint& other) const { return {x + other.x, y + other.y}; }
    constexpr BPoint operator-(const BPoint& other) const { return {x - other.x, y - other.y}; }
    constexpr BPoint& operator+=(const BPoint& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr BPoint& operator-=(const BPoint& other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    // Compares exactly, with no tolerance: points that reach the same place by different sums may
    // differ in the last bit, and a NaN coordinate makes a point unequal to itself.
    constexpr bool operator==(const BPoint& other) const = default;
};

inline constexpr BPoint B_ORIGIN(0.0f, 0.0f);
