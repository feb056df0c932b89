/*
 * Keeps a camera's settings and orthonormal frame, and builds from them when needed the projection
 * matrix, the view matrix and six frustum planes, each behind its own dirty flag. Setters and
 * LookAt only raise flags; Apply rebuilds the stale matrices and hands them to the device layer.
 * The visibility tests and screen rays first call UpdateFrustum, which rebuilds the planes and,
 * for perspective, the four corner directions. The current camera is a plain pointer held in this
 * file, not owned by it, and a camera's destructor clears it.
 */
#include "Fulcra/World/CViewCamera.h"

#include <cmath>

#include "Fulcra/Math/Scalar.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderMatrices.h"

namespace {

CViewCamera* g_pCurrentCamera = nullptr;

// Lengths at or below this count as having no direction in Normalized.
const float kShortestLength = 0.0001f;

// Every helper here reads and writes x, y and z only and gives w 0, so a plane's distance term in
// w never enters Dot.
Vector4 Direction(float x, float y, float z) { return {x, y, z, 0}; }
Vector4 Add(const Vector4& a, const Vector4& b) { return Direction(a.x + b.x, a.y + b.y, a.z + b.z); }
Vector4 Subtract(const Vector4& a, const Vector4& b) { return Direction(a.x - b.x, a.y - b.y, a.z - b.z); }
Vector4 Scaled(const Vector4& v, float s) { return Direction(v.x * s, v.y * s, v.z * s); }
float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector4 Cross(const Vector4& a, const Vector4& b) {
  return Direction(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// A vector too short to have a direction is kept as it is.
Vector4 Normalized(const Vector4& v) {
  const float length = Sqrt(Dot(v, v));
  return length > kShortestLength ? Scaled(v, 1 / length) : Direction(v.x, v.y, v.z);
}

Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return Add(a, Scaled(Subtract(b, a), t)); }

// A plane with that normal through the point.
Vector4 PlaneThrough(const Vector4& normal, const Vector4& point) {
  // With a unit normal n through q, w is -n.q, so n.p + w is the signed distance of p; e.g. n
  // (0,1,0) through (0,5,0) gives w -5, and (0,7,0) lies 2 in front.
  return {normal.x, normal.y, normal.z, -Dot(normal, point)};
}

}  // namespace

CViewCamera::CViewCamera(float nearDistance, float farDistance)
    : m_nKind(g_Display.m_bWideScreen ? PROJECTION_WIDE_SCREEN : PROJECTION_STANDARD),
      m_fFov(kNotSet),
      m_fNear(nearDistance),
      m_fFar(farDistance),
      m_fWidth(kNotSet),
      m_fHeight(kNotSet),
      m_fAspect(kNotSet),
      m_Forward(Direction(0, 1, 0)),
      m_Up(Direction(0, 0, 1)),
      m_Right(Direction(1, 0, 0)) {}

CViewCamera::~CViewCamera() {
  if (g_pCurrentCamera == this) g_pCurrentCamera = nullptr;
}

bool CViewCamera::LookAt(const Vector4& eye, const Vector4& target, const Vector4& up) {
  // The eye is stored with w 0, like every direction here.
  m_Eye = Direction(eye.x, eye.y, eye.z);
  m_Target = target;
  m_Forward = Normalized(Subtract(target, eye));
  // With forward (0,1,0) and up (0,0,1) this gives right (1,0,0), the constructor's frame; when up
  // runs along the view direction the cross product is too short to normalise, and right and the
  // new up come out near zero.
  m_Right = Normalized(Cross(m_Forward, up));
  // Right and forward are unit and perpendicular, so this is already unit; the given up only
  // chooses the plane of forward and up.
  m_Up = Cross(m_Right, m_Forward);
  m_bViewDirty = true;
  // The projection stays as it is; the planes move with the eye.
  m_bFrustumDirty = true;
  return true;
}

void CViewCamera::Apply() {
  // Projection first, then view; each matrix is handed over even when it was not rebuilt.
  if (m_bProjectionDirty) BuildProjection();
  SetProjectionMatrix(m_Projection);
  if (m_bViewDirty) BuildView();
  SetViewMatrix(m_View);
}

void CViewCamera::SetProjectionDirty() {
  m_bProjectionDirty = true;
  // The planes depend on near, far, field of view and aspect, so every projection change marks
  // them stale too.
  m_bFrustumDirty = true;
}

void CViewCamera::SetNearFar(float nearDistance, float farDistance) {
  m_fNear = nearDistance;
  m_fFar = farDistance;
  SetProjectionDirty();
}

void CViewCamera::SetFov(float radians) {
  m_fFov = radians;
  SetProjectionDirty();
}

void CViewCamera::SetProjection(int32_t kind, float fov, float aspect) {
  m_nKind = kind;
  m_fFov = fov;
  m_fAspect = aspect;
  // This setter always returns the camera to perspective.
  m_bOrthographic = false;
  SetProjectionDirty();
}

void CViewCamera::SetKindAspect(int32_t kind, float aspect) {
  m_nKind = kind;
  m_fAspect = aspect;
  SetProjectionDirty();
}

void CViewCamera::SetWideScreen(bool wideScreen) {
  // GetAspect reads m_fAspect only for the custom kind, so this 1.0 has no effect for these two
  // kinds.
  SetKindAspect(wideScreen ? PROJECTION_WIDE_SCREEN : PROJECTION_STANDARD, 1.0f);
}

float CViewCamera::GetAspect() const {
  switch (m_nKind) {
    case PROJECTION_WIDE_SCREEN:
      return kWideScreenAspect;
    case PROJECTION_CUSTOM:
      return m_fAspect;
    // Any other kind value counts as standard.
    default:
      return kStandardAspect;
  }
}

void CViewCamera::BuildProjection() {
  Matrix4& p = m_Projection;
  if (m_bOrthographic) {
    p = Matrix4::Identity();
    p.m[0] = 2 / m_fWidth;
    p.m[5] = 2 / m_fHeight;
    p.m[10] = 1 / (m_fNear - m_fFar);
    p.m[14] = -m_fFar / (m_fNear - m_fFar);
  } else {
    p = Matrix4();
    // m[11] copies view depth z into w, so depth comes out as (f z - n f) / (f - n) over z: 0 at
    // the near distance, 1 at the far. A 90 degree field of view gives s 1, and wide screen then
    // makes m[0] 0.5625.
    const float s = 1 / std::tan(m_fFov / 2);
    const float depth = m_fFar - m_fNear;
    p.m[0] = s / GetAspect();
    p.m[5] = s;
    p.m[10] = m_fFar / depth;
    p.m[11] = 1;
    p.m[14] = -m_fNear * m_fFar / depth;
  }
  m_bProjectionDirty = false;
}

void CViewCamera::BuildView() {
  // Right, up and forward fill the first three columns and -eye.axis the bottom row, so a point's
  // view coordinates are its offsets from the eye along right, up and forward; e.g. eye (0,-10,0)
  // in the default frame puts the origin at view depth 10.
  const Vector4* axes[3] = {&m_Right, &m_Up, &m_Forward};
  for (int column = 0; column < 3; ++column) {
    const Vector4& axis = *axes[column];
    m_View.m[column] = axis.x;
    m_View.m[4 + column] = axis.y;
    m_View.m[8 + column] = axis.z;
    m_View.m[12 + column] = -Dot(m_Eye, axis);
  }
  m_View.m[3] = m_View.m[7] = m_View.m[11] = 0;
  m_View.m[15] = 1;
  m_bViewDirty = false;
}

void CViewCamera::UpdateFrustum() {
  if (!m_bFrustumDirty) return;
  // The near plane faces forward, so its distance is depth minus near; the far plane faces back,
  // giving far minus depth. A point is inside both only between the two depths.
  m_aPlanes[PLANE_NEAR] = PlaneThrough(m_Forward, Add(m_Eye, Scaled(m_Forward, m_fNear)));
  m_aPlanes[PLANE_FAR] = PlaneThrough(Scaled(m_Forward, -1), Add(m_Eye, Scaled(m_Forward, m_fFar)));
  if (m_bOrthographic) {
    BuildOrthographicSides();
  } else {
    BuildPerspectiveSides();
  }
  m_bFrustumDirty = false;
}

// The box of the view volume's width and height around the view axis.
void CViewCamera::BuildOrthographicSides() {
  // Each side plane goes through the eye with an inward normal and is then moved out by half the
  // volume's size: the bottom plane gives up.(p - eye) + halfHeight, which is nonnegative down to
  // halfHeight below the axis.
  const float halfWidth = m_fWidth / 2, halfHeight = m_fHeight / 2;
  const struct {
    EPlane plane;
    Vector4 normal;
    float halfSize;
  } sides[] = {
      {PLANE_BOTTOM, m_Up, halfHeight},
      {PLANE_TOP, Scaled(m_Up, -1), halfHeight},
      {PLANE_RIGHT, Scaled(m_Right, -1), halfWidth},
      {PLANE_LEFT, m_Right, halfWidth},
  };
  for (const auto& side : sides) {
    m_aPlanes[side.plane] = PlaneThrough(side.normal, m_Eye);
    m_aPlanes[side.plane].w += side.halfSize;
  }
}

// Each side plane passes through the eye and the two corner directions of its side; its
// normal is turned towards the view axis, which lies inside.
void CViewCamera::BuildPerspectiveSides() {
  // t and w are the half height and half width of the view at depth 1; for 90 degrees at standard
  // aspect they are 1 and about 1.33.
  const float t = std::tan(m_fFov / 2), w = GetAspect() * t;
  const Vector4 up = Scaled(m_Up, t), right = Scaled(m_Right, w);
  // Each corner direction has a forward component of exactly 1, which GetScreenRay's rays inherit.
  m_aCorners[CORNER_TOP_LEFT] = Subtract(Add(m_Forward, up), right);
  m_aCorners[CORNER_TOP_RIGHT] = Add(Add(m_Forward, up), right);
  m_aCorners[CORNER_BOTTOM_LEFT] = Subtract(Subtract(m_Forward, up), right);
  m_aCorners[CORNER_BOTTOM_RIGHT] = Add(Subtract(m_Forward, up), right);
  const struct {
    EPlane plane;
    ECorner a, b;
  } sides[] = {
      {PLANE_TOP, CORNER_TOP_LEFT, CORNER_TOP_RIGHT},
      {PLANE_BOTTOM, CORNER_BOTTOM_RIGHT, CORNER_BOTTOM_LEFT},
      {PLANE_LEFT, CORNER_BOTTOM_LEFT, CORNER_TOP_LEFT},
      {PLANE_RIGHT, CORNER_TOP_RIGHT, CORNER_BOTTOM_RIGHT},
  };
  for (const auto& side : sides) {
    Vector4 normal = Normalized(Cross(m_aCorners[side.a], m_aCorners[side.b]));
    // The cross order only fixes the sign; the inward normal has a positive forward component,
    // e.g. the top plane's normal lies along t forward - up.
    if (Dot(normal, m_Forward) < 0) normal = Scaled(normal, -1);
    m_aPlanes[side.plane] = PlaneThrough(normal, m_Eye);
  }
}

float CViewCamera::SignedDistance(EPlane plane, const Vector4& point) const {
  return Dot(m_aPlanes[plane], point) + m_aPlanes[plane].w;
}

// Radius 0, so a point lying on a plane counts as visible.
bool CViewCamera::IsPointVisible(const Vector4& point) { return IsSphereVisible(point, 0); }

bool CViewCamera::IsSphereVisible(const Vector4& centre, float radius) {
  UpdateFrustum();
  for (int plane = 0; plane < kPlaneCount; ++plane) {
    // Hidden only when the centre is more than the radius behind one plane, so a sphere outside
    // near a frustum edge but in front of every plane still counts as visible.
    if (SignedDistance(static_cast<EPlane>(plane), centre) < -radius) return false;
  }
  return true;
}

// The corner farthest along a plane's normal is the last to fall behind it: when even that
// one is behind, all eight are.
bool CViewCamera::IsBoxVisible(const Vector4& min, const Vector4& max) {
  UpdateFrustum();
  for (int plane = 0; plane < kPlaneCount; ++plane) {
    const Vector4& normal = m_aPlanes[plane];
    const Vector4 farthest =
        Direction(normal.x >= 0 ? max.x : min.x, normal.y >= 0 ? max.y : min.y, normal.z >= 0 ? max.z : min.z);
    if (SignedDistance(static_cast<EPlane>(plane), farthest) < 0) return false;
  }
  return true;
}

// The bilinear blend of the four corner directions.
Vector4 CViewCamera::GetScreenRay(float x, float y) {
  UpdateFrustum();
  // x -1 gives across 0 (the left corners) and y -1 gives down 0 (the top corners); the screen
  // centre 0,0 gives the average of the four corners, which is the forward direction.
  const float across = (Clamp(x, -1, 1) + 1) / 2, down = (Clamp(y, -1, 1) + 1) / 2;
  const Vector4 top = Lerp(m_aCorners[CORNER_TOP_LEFT], m_aCorners[CORNER_TOP_RIGHT], across);
  const Vector4 bottom = Lerp(m_aCorners[CORNER_BOTTOM_LEFT], m_aCorners[CORNER_BOTTOM_RIGHT], across);
  return Lerp(top, bottom, down);
}

Vector4 CViewCamera::ScreenToWorld(float x, float y, float distance) {
  // The ray's forward component is 1, so distance acts as a depth: toward a screen corner the
  // point lies farther than distance from the eye.
  return Add(m_Eye, Scaled(GetScreenRay(x, y), distance));
}

CViewCamera* GetCurrentCamera() { return g_pCurrentCamera; }

bool HasCurrentCamera() { return g_pCurrentCamera != nullptr; }

// Only the pointer is stored; the camera stays owned by its caller.
void SetCurrentCamera(CViewCamera* camera) { g_pCurrentCamera = camera; }
