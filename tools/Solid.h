#pragma once
// Ellipsoids in the frog's space and their pictures on the screen.
//
// Frog space: x forward, y up, z toward the frog's left; units are cell pixels, y = 0 is the ground.
// View space: X right, Y down (cell rows), Z toward the viewer. Projection is orthographic along Z.

#include <array>
#include <vector>

namespace quop::art {

struct TVec3 {
    double x = 0, y = 0, z = 0;
};
inline TVec3 operator+(TVec3 a, TVec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline TVec3 operator-(TVec3 a, TVec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline TVec3 operator*(double k, TVec3 a) {
    return {k * a.x, k * a.y, k * a.z};
}
TVec3 Lerp(TVec3 a, TVec3 b, double t);
double Length(TVec3 a);
TVec3 Normalized(TVec3 a);

struct TPoint {
    double x = 0, y = 0;
};
using TOutline = std::vector<TPoint>;

// Row-major 3 x 3 matrix.
using TMat3 = std::array<std::array<double, 3>, 3>;
TMat3 Identity();
TMat3 operator*(const TMat3& a, const TMat3& b);
TVec3 operator*(const TMat3& m, TVec3 v);
TMat3 Scale(double sx, double sy, double sz);
// Rotation in the x-y plane (about z) by degrees; positive raises the +x end.
TMat3 Pitch(double degrees);

// An affine map p -> Linear p + Offset.
struct TAffine {
    TMat3 Linear = Identity();
    TVec3 Offset;
    TVec3 Apply(TVec3 p) const { return Linear * p + Offset; }
};
TAffine operator*(const TAffine& a, const TAffine& b);

// The unit ball mapped by Shape and moved to Centre, both already in view space.
struct TEllipsoid {
    TVec3 Centre;
    TMat3 Shape;
};

// An ellipsoid in frog space (centre, semi-axes, tilt in the x-y plane) carried into view space.
TEllipsoid MakeEllipsoid(const TAffine& toView, TVec3 centre, TVec3 semiAxes, double pitchDegrees = 0);
TEllipsoid MakeSphere(const TAffine& toView, TVec3 centre, double radius);

// The outline of the ellipsoid's picture, counter-clockwise on screen, `samples` points.
TOutline Silhouette(const TEllipsoid& e, int samples = 72);

// The smallest convex outline around several pictures: blobs and tapered limbs.
TOutline Hull(const std::vector<TEllipsoid>& parts, int samples = 72);

// A point on the surface in the direction `dir` of the ellipsoid's own unit ball.
struct TSurfacePoint {
    TVec3 Position;
    TVec3 Normal; // unit, view space
};
TSurfacePoint SurfaceAt(const TEllipsoid& e, TVec3 dir);

// A flat round patch of `radius` lying on the surface at a point, as seen on screen.
TOutline Patch(const TSurfacePoint& at, double radius, int samples = 36);

} // namespace quop::art
