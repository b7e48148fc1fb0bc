#include "tools/Solid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quop::art {

TVec3 Lerp(TVec3 a, TVec3 b, double t) {
    return a + t * (b - a);
}
double Length(TVec3 a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}
TVec3 Normalized(TVec3 a) {
    const double l = Length(a);
    return l > 0 ? (1.0 / l) * a : TVec3{0, 0, 1};
}

TMat3 Identity() {
    return Scale(1, 1, 1);
}

TMat3 operator*(const TMat3& a, const TMat3& b) {
    TMat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
}

TVec3 operator*(const TMat3& m, TVec3 v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

TMat3 Scale(double sx, double sy, double sz) {
    return {{{sx, 0, 0}, {0, sy, 0}, {0, 0, sz}}};
}

TMat3 Pitch(double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

TAffine operator*(const TAffine& a, const TAffine& b) {
    return {a.Linear * b.Linear, a.Apply(b.Offset)};
}

TEllipsoid MakeEllipsoid(const TAffine& toView, TVec3 centre, TVec3 semiAxes, double pitchDegrees) {
    return {toView.Apply(centre),
            toView.Linear * Pitch(pitchDegrees) * Scale(semiAxes.x, semiAxes.y, semiAxes.z)};
}

TEllipsoid MakeSphere(const TAffine& toView, TVec3 centre, double radius) {
    return MakeEllipsoid(toView, centre, {radius, radius, radius});
}

TOutline Silhouette(const TEllipsoid& e, int samples) {
    // The picture of the unit ball under the top two rows A of Shape is the ellipse with
    // matrix A A^T; any factor L with L L^T = A A^T traces it from the unit circle.
    const auto& m = e.Shape;
    const double q11 = m[0][0] * m[0][0] + m[0][1] * m[0][1] + m[0][2] * m[0][2];
    const double q12 = m[0][0] * m[1][0] + m[0][1] * m[1][1] + m[0][2] * m[1][2];
    const double q22 = m[1][0] * m[1][0] + m[1][1] * m[1][1] + m[1][2] * m[1][2];
    const double l11 = std::sqrt(std::max(q11, 1e-12));
    const double l21 = q12 / l11;
    const double l22 = std::sqrt(std::max(q22 - l21 * l21, 1e-12));
    TOutline out;
    out.reserve(samples);
    for (int i = 0; i < samples; ++i) {
        const double t = 2 * std::numbers::pi * i / samples;
        const double c = std::cos(t), s = std::sin(t);
        out.push_back({e.Centre.x + l11 * c, e.Centre.y + l21 * c + l22 * s});
    }
    return out;
}

namespace {

double Cross(TPoint o, TPoint a, TPoint b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

TOutline ConvexHull(TOutline points) {
    std::sort(points.begin(), points.end(),
              [](TPoint a, TPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    TOutline hull(2 * points.size());
    std::size_t k = 0;
    for (const TPoint& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

} // namespace

TOutline Hull(const std::vector<TEllipsoid>& parts, int samples) {
    TOutline all;
    for (const TEllipsoid& e : parts) {
        const TOutline one = Silhouette(e, samples);
        all.insert(all.end(), one.begin(), one.end());
    }
    return ConvexHull(std::move(all));
}

namespace {

// Rows of the inverse transpose carry the unit sphere's normals to the ellipsoid's.
TVec3 NormalThrough(const TMat3& m, TVec3 n) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // Cofactor matrix = det * inverse transpose; only the direction matters, so keep the sign.
    const TMat3 cof = {{{m[1][1] * m[2][2] - m[1][2] * m[2][1], m[1][2] * m[2][0] - m[1][0] * m[2][2],
                         m[1][0] * m[2][1] - m[1][1] * m[2][0]},
                        {m[0][2] * m[2][1] - m[0][1] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0],
                         m[0][1] * m[2][0] - m[0][0] * m[2][1]},
                        {m[0][1] * m[1][2] - m[0][2] * m[1][1], m[0][2] * m[1][0] - m[0][0] * m[1][2],
                         m[0][0] * m[1][1] - m[0][1] * m[1][0]}}};
    const TVec3 r = cof * n;
    return Normalized(det < 0 ? -1.0 * r : r);
}

} // namespace

TSurfacePoint SurfaceAt(const TEllipsoid& e, TVec3 dir) {
    const TVec3 d = Normalized(dir);
    return {e.Centre + e.Shape * d, NormalThrough(e.Shape, d)};
}

TOutline Patch(const TSurfacePoint& at, double radius, int samples) {
    const TVec3 n = at.Normal;
    // Any two unit vectors across the normal span the patch.
    const TVec3 helper = std::fabs(n.y) < 0.9 ? TVec3{0, 1, 0} : TVec3{1, 0, 0};
    const TVec3 t1 = Normalized(
        {helper.y * n.z - helper.z * n.y, helper.z * n.x - helper.x * n.z, helper.x * n.y - helper.y * n.x});
    const TVec3 t2 = {n.y * t1.z - n.z * t1.y, n.z * t1.x - n.x * t1.z, n.x * t1.y - n.y * t1.x};
    TOutline out;
    for (int i = 0; i < samples; ++i) {
        const double a = 2 * std::numbers::pi * i / samples;
        const TVec3 p = at.Position + radius * std::cos(a) * t1 + radius * std::sin(a) * t2;
        out.push_back({p.x, p.y});
    }
    return out;
}

} // namespace quop::art
