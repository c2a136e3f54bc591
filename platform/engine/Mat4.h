#pragma once
// A 4x4 float transform in column-major order (m[column * 4 + row]), used for node and world
// transforms and the eye and projection matrices handed to render hooks.
#include "platform/engine/Geometry.h"

namespace engine {

class Mat4 {
public:
    float m[16];

    // The identity. Inline: every draw entry and every visit starts from one.
    Mat4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

    static Mat4 identity() { return Mat4(); }
    static Mat4 translation(float x, float y, float z = 0.0f);
    static Mat4 scaling(float sx, float sy, float sz = 1.0f);
    // Counter-clockwise rotation about z, in radians (the usual mathematical sense).
    static Mat4 rotationZ(float radians);
    // The 2D affine map x' = a·x + c·y + tx, y' = b·x + d·y + ty.
    static Mat4 affine(double a, double b, double c, double d, double tx, double ty);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const;
    bool operator!=(const Mat4& o) const { return !(*this == o); }
    bool approxEquals(const Mat4& o, float tolerance) const;
    bool isIdentity() const { return *this == Mat4(); }

    Vec2 transformPoint(const Vec2& p) const {
        const double x = static_cast<double>(m[0]) * p.x + static_cast<double>(m[4]) * p.y + m[12];
        const double y = static_cast<double>(m[1]) * p.x + static_cast<double>(m[5]) * p.y + m[13];
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    // A direction: the translation is left out.
    Vec2 transformVector(const Vec2& v) const;
    // The smallest upright rectangle holding the rectangle's four corners transformed.
    Rect transformBox(const Rect& r) const;

    // The inverse. A singular matrix (a node scaled to 0) has none: the result is filled with
    // NaN, so that points converted through it fall inside nothing.
    Mat4 inverse() const;
    bool isInvertible() const;

    float translationX() const { return m[12]; }
    float translationY() const { return m[13]; }
};

}  // namespace engine
