#pragma once
// A 4 x 4 matrix of 32-bit floats for column vectors (x, y, z, 1): translations and turns about z,
// composed by multiplication. Pictures take the 2-D part of it (affine()).
#include <array>
#include <cmath>

#include "engine/math_types.h"

namespace tessellon::engine {

struct Matrix4x4 {
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};  // [row][column]

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vec3 t) {
        Matrix4x4 r;
        r.m[0][3] = t.x;
        r.m[1][3] = t.y;
        r.m[2][3] = t.z;
        return r;
    }
    // A turn about z by degrees: positive turns the x axis towards the y axis.
    static Matrix4x4 RotateZ(float degrees) {
        const float rad = degrees * 3.14159265358979f / 180.f;
        const float c = std::cos(rad), s = std::sin(rad);
        Matrix4x4 r;
        r.m[0][0] = c;
        r.m[0][1] = -s;
        r.m[1][0] = s;
        r.m[1][1] = c;
        return r;
    }
    friend Matrix4x4 operator*(const Matrix4x4& x, const Matrix4x4& y) {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += x.m[i][k] * y.m[k][j];
                r.m[i][j] = sum;
            }
        return r;
    }
    Vec2 Apply(Vec2 p) const { return {m[0][0] * p.x + m[0][1] * p.y + m[0][3], m[1][0] * p.x + m[1][1] * p.y + m[1][3]}; }
    // The part that acts on (x, y) with z = 0.
    Affine affine() const { return {m[0][0], m[1][0], m[0][1], m[1][1], m[0][3], m[1][3]}; }
    bool IsIdentity() const { return *this == Matrix4x4{}; }
    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

}  // namespace tessellon::engine
