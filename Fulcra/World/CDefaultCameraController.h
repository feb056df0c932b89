#pragma once

// Free flight for a camera: while the left mouse button is held the mouse turns it (the
// pointer is held where the button went down); W/S, A/D and R/F move it along its own
// forward, right and up axes, ten times faster with Shift; Z and X widen and narrow its field
// of view. Steps are timed by the engine clock between updates. Main thread only.

#include "Fulcra/Math/Vector4.h"
#include "Fulcra/World/CCameraController.h"

class CDefaultCameraController : public CCameraController {
 public:
  explicit CDefaultCameraController(CViewCamera* camera);

  void SetCamera(CViewCamera* camera) override { m_pCamera = camera; }
  // The argument is not used: the time since the previous update of any controller is.
  void Update(float unused) override;
  void SetSpeed(float speed) override { m_fSpeed = speed; }
  float GetSpeed() const override { return m_fSpeed; }

  // Eye and target move together by d along the camera's axis.
  void MoveForward(float d);
  void MoveRight(float d);
  void MoveUp(float d);
  // Turns about the camera's up axis (yaw) or right axis (pitch), radians.
  void Yaw(float angle);
  void Pitch(float angle);

 private:
  void Look();
  void Move(const Vector4& axis, float d);
};
