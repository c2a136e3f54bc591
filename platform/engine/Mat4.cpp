/*
 * Builds, combines, compares and inverts 4x4 transforms, and maps 2D boxes and directions through
 * them. The builders start from the identity and overwrite only the entries they need. Products
 * are summed in double and stored as float. Inversion goes through adjugate(), whose determinant
 * decides both isInvertible() and whether inverse() yields numbers or NaN.
 */
#include "platform/engine/Mat4.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Cofactor expansion in double precision; returns the determinant and fills inv with the
// adjugate.
double adjugate(const float* a, double* inv) {
    // Nothing is divided here, so a singular input still gives a valid adjugate; callers test the
    // determinant before dividing by it.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Row 0 of the adjugate times column 0 of the input gives the determinant. For scaling(2, 4)
    // inv[0] is 4 and the sum is 2 * 4 = 8, so inverse() stores 4 / 8 = 0.5 in m[0].
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

}  // namespace

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::scaling(float sx, float sy, float sz) {
    Mat4 r;
    r.m[0] = sx;
    r.m[5] = sy;
    r.m[10] = sz;
    return r;
}

Mat4 Mat4::rotationZ(float radians) {
    const double c = std::cos(static_cast<double>(radians));
    const double s = std::sin(static_cast<double>(radians));
    // Gives x' = c·x - s·y and y' = s·x + c·y, so a quarter turn takes (1, 0) to about (0, 1).
    // Node angles run the other way and do not pass through here.
    return affine(c, s, -s, c, 0, 0);
}

// The z row and column stay those of the identity, so z passes through unchanged.
Mat4 Mat4::affine(double a, double b, double c, double d, double tx, double ty) {
    Mat4 r;
    r.m[0] = static_cast<float>(a);
    r.m[1] = static_cast<float>(b);
    r.m[4] = static_cast<float>(c);
    r.m[5] = static_cast<float>(d);
    r.m[12] = static_cast<float>(tx);
    r.m[13] = static_cast<float>(ty);
    return r;
}

// Maps the given box onto -1..1 on each axis. With left 0 and right 800, m[0] is 0.0025 and m[12]
// is -1, so x = 0 lands on -1 and x = 800 on 1. The minus in m[10] sends z = -zNear to -1 and z =
// -zFar to 1. The two bounds of each pair must differ, or the divisions give infinities or NaN.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    Mat4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -2.0f / (zFar - zNear);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// The right operand is applied to a point first: translation(10, 0) * scaling(2, 2) takes (1, 1)
// to (2, 2) and then to (12, 2). The sum goes into a separate matrix, so a = a * b reads
// unmodified inputs.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += static_cast<double>(m[k * 4 + row]) * o.m[col * 4 + k];
            r.m[col * 4 + row] = static_cast<float>(sum);
        }
    }
    return r;
}

bool Mat4::operator==(const Mat4& o) const {
    for (int i = 0; i < 16; ++i) {
        // Compares as floats: 0 equals -0, and a matrix holding NaN is not equal even to itself.
        if (m[i] != o.m[i]) return false;
    }
    return true;
}

bool Mat4::approxEquals(const Mat4& o, float tolerance) const {
    for (int i = 0; i < 16; ++i) {
        // Written as a negated <= so that a NaN difference counts as unequal. The tolerance is
        // absolute, inclusive and applied to each entry.
        if (!(std::fabs(m[i] - o.m[i]) <= tolerance)) return false;
    }
    return true;
}

// All four corners are needed because a rotation can make any of them the extreme one. A quarter
// turn by rotationZ takes the box from (0, 0) to (4, 2) to about (-2, 0) to (0, 4).
Rect Mat4::transformBox(const Rect& r) const {
    const Vec2 corners[4] = {transformPoint({r.getMinX(), r.getMinY()}), transformPoint({r.getMaxX(), r.getMinY()}),
                             transformPoint({r.getMinX(), r.getMaxY()}), transformPoint({r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = p.x < minX ? p.x : minX;
        maxX = p.x > maxX ? p.x : maxX;
        minY = p.y < minY ? p.y : minY;
        maxY = p.y > maxY ? p.y : maxY;
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Vec2 Mat4::transformVector(const Vec2& v) const {
    const double x = static_cast<double>(m[0]) * v.x + static_cast<double>(m[4]) * v.y;
    const double y = static_cast<double>(m[1]) * v.x + static_cast<double>(m[5]) * v.y;
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool Mat4::isInvertible() const {
    double inv[16];
    const double det = adjugate(m, inv);
    // An overflowed or NaN determinant counts as not invertible too; inverse() uses the same test,
    // so the two agree.
    return det != 0.0 && std::isfinite(det);
}

Mat4 Mat4::inverse() const {
    double inv[16];
    const double det = adjugate(m, inv);
    Mat4 r;
    if (det == 0.0 || !std::isfinite(det)) {
        for (float& v : r.m) v = std::numeric_limits<float>::quiet_NaN();
        return r;
    }
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

}  // namespace engine
