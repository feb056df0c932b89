#pragma once

// The engine's camera: projection settings, eye, target and an orthonormal frame, the
// projection and view matrices built from them when asked for, and the view frustum for
// visibility tests and screen rays. One camera at a time is the current camera; renderers
// apply it before drawing, which hands both matrices to the device layer.

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Math/Vector4.h"

enum EProjectionKind : int32_t {
  PROJECTION_WIDE_SCREEN = 0,  // aspect 16:9
  PROJECTION_STANDARD = 1,     // aspect 4:3
  PROJECTION_CUSTOM = 2,       // the camera's own aspect
};

class CViewCamera : public CMemWatch {
 public:
  static constexpr float kNotSet = -1.0f;
  static constexpr float kWideScreenAspect = 1.7777778f;
  static constexpr float kStandardAspect = 1.3333334f;

  enum EPlane { PLANE_NEAR, PLANE_FAR, PLANE_TOP, PLANE_BOTTOM, PLANE_LEFT, PLANE_RIGHT, kPlaneCount };
  enum ECorner { CORNER_TOP_LEFT, CORNER_TOP_RIGHT, CORNER_BOTTOM_LEFT, CORNER_BOTTOM_RIGHT, kCornerCount };

  // Wide screen when the engine's display is; at the origin looking along y with z up.
  CViewCamera(float nearDistance, float farDistance);
  // The current camera is no longer current once destroyed.
  ~CViewCamera() override;
  CViewCamera(const CViewCamera&) = delete;
  CViewCamera& operator=(const CViewCamera&) = delete;

  bool LookAt(const Vector4& eye, const Vector4& target, const Vector4& up);
  // Gives the device layer both matrices (rebuilt only when their settings changed), each
  // raising its version, so that everything drawn next sees this camera.
  void Apply();

  void SetNearFar(float nearDistance, float farDistance);
  void SetFov(float radians);
  // Perspective of that kind, vertical field of view and aspect (used by the custom kind).
  void SetProjection(int32_t kind, float fov, float aspect);
  void SetKindAspect(int32_t kind, float aspect);
  void SetWideScreen(bool wideScreen);

  const Vector4& GetEye() const { return m_Eye; }
  const Vector4& GetTarget() const { return m_Target; }
  const Vector4& GetForward() const { return m_Forward; }
  const Vector4& GetUp() const { return m_Up; }
  const Vector4& GetRight() const { return m_Right; }
  float GetFov() const { return m_fFov; }
  int32_t GetKind() const { return m_nKind; }
  bool IsWideScreen() const { return m_nKind == PROJECTION_WIDE_SCREEN; }
  float GetAspect() const;

  bool IsPointVisible(const Vector4& point);
  bool IsSphereVisible(const Vector4& centre, float radius);
  // An axis-aligned box is hidden only when all its corners lie behind one plane.
  bool IsBoxVisible(const Vector4& min, const Vector4& max);
  // The direction through a screen point, x and y in -1..1 from the left and top edges
  // (clamped to them); its component along the view axis is 1.
  Vector4 GetScreenRay(float x, float y);
  // The point at that distance along the view axis, through a screen point.
  Vector4 ScreenToWorld(float x, float y, float distance);

  // The projection settings are fields the framework and the game also set directly, raising
  // the dirty flags themselves.
  int32_t m_nKind;
  float m_fFov;  // radians, vertical
  float m_fNear;
  float m_fFar;
  float m_fWidth;  // of the orthographic view volume
  float m_fHeight;
  float m_fAspect;  // of the custom kind
  bool m_bOrthographic = false;
  Vector4 m_Eye;
  Vector4 m_Forward;
  Vector4 m_Up;
  Vector4 m_Right;
  Vector4 m_aCorners[kCornerCount];  // directions from the eye through the frustum's corners
  Vector4 m_Target;
  Matrix4 m_Projection;
  Matrix4 m_View;
  bool m_bProjectionDirty = true;
  bool m_bViewDirty = true;
  bool m_bFrustumDirty = true;
  // Inward normal in x, y and z, the distance term in w: a point p is inside when
  // normal . p + w >= 0.
  Vector4 m_aPlanes[kPlaneCount];

 private:
  void SetProjectionDirty();
  void BuildProjection();
  void BuildView();
  void UpdateFrustum();
  void BuildOrthographicSides();
  void BuildPerspectiveSides();
  float SignedDistance(EPlane plane, const Vector4& point) const;
};

CViewCamera* GetCurrentCamera();
bool HasCurrentCamera();
void SetCurrentCamera(CViewCamera* camera);
