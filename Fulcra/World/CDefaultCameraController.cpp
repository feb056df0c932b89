/*
 * Flies a view camera from keyboard and mouse. Each Update reads the cursor and lets Look turn the
 * camera while the left button is held. It then moves the camera by a step scaled by the
 * engine-clock time since the last update of any controller, and scales the field of view on Z or
 * X. Every move and turn goes through the camera's LookAt, with eye, target and up derived from
 * the camera's current vectors.
 */
#include "Fulcra/World/CDefaultCameraController.h"

#include "Fulcra/Input/Keyboard.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Math/Scalar.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/World/CViewCamera.h"
#include "Platform/Window/Cursor.h"

namespace {

const uint8_t kVkLeftButton = 0x01;
const uint8_t kVkShift = 0x10;
// Marks that no controller has updated yet; the first update then steps by zero.
const float kNever = -1.0f;
// With the 50-pixel limit, one update turns at most 50 × 0.006 = 0.3 radians.
const float kLookRadiansPerPixel = 0.006f;
const float kLookPixelLimit = 50.0f;  // per update: a jerk of the mouse turns no further
const float kStepPerSecond = 10.0f;
const float kShiftStepPerSecond = 100.0f;
const float kWidenFov = 1.1f;
const float kNarrowFov = 0.9f;

// Shared by every controller: the engine clock when any of them last updated.
float g_fPreviousUpdate = kNever;

// The direction gets w = 0 before it is transformed about the axis by the angle.
Vector4 Rotated(const Vector4& direction, const Vector4& axis, float angle) {
  return TransformVector4({direction.x, direction.y, direction.z, 0},
                          Matrix4::RotationAxis(axis.x, axis.y, axis.z, angle));
}

}  // namespace

CDefaultCameraController::CDefaultCameraController(CViewCamera* camera) {
  m_pCamera = camera;
  Platform::GetCursorPos(m_nCursorX, m_nCursorY);
  // The screen position is converted to the window's client coordinates before it is saved as the
  // hold point.
  Platform::ScreenToClient(g_Display.m_pWindow, m_nCursorX, m_nCursorY);
  m_nSavedCursorX = m_nCursorX;
  m_nSavedCursorY = m_nCursorY;
}

void CDefaultCameraController::Update(float) {
  const float now = GetTimeSeconds();
  // The clock is shared, so with two controllers each one sees only the time since whichever
  // updated last.
  const float elapsed = g_fPreviousUpdate == kNever ? 0 : now - g_fPreviousUpdate;
  g_fPreviousUpdate = now;
  Platform::GetCursorPos(m_nCursorX, m_nCursorY);
  Look();
  // For example, 0.02 s elapsed with Shift held gives a step of 2, which is then multiplied by the
  // speed.
  const float step = elapsed * (IsKeyPressed(kVkShift) ? kShiftStepPerSecond : kStepPerSecond);
  const float v = GetSpeed() * step;
  const struct {
    uint8_t key;
    void (CDefaultCameraController::*move)(float);
    float d;
  } kMoves[] = {
      {'W', &CDefaultCameraController::MoveForward, v}, {'S', &CDefaultCameraController::MoveForward, -v},
      {'A', &CDefaultCameraController::MoveRight, -v},  {'D', &CDefaultCameraController::MoveRight, v},
      {'R', &CDefaultCameraController::MoveUp, v},      {'F', &CDefaultCameraController::MoveUp, -v},
  };
  // Keys are checked independently. W with D moves by v along both forward and right, while W with
  // S cancels out.
  for (const auto& move : kMoves) {
    if (IsKeyPressed(move.key)) (this->*move.move)(move.d);
  }
  // Applied per update, not per second, so the zoom rate follows the frame rate; Z and X held
  // together give 1.1 × 0.9 = 0.99.
  if (IsKeyPressed('Z')) m_pCamera->SetFov(m_pCamera->GetFov() * kWidenFov);
  if (IsKeyPressed('X')) m_pCamera->SetFov(m_pCamera->GetFov() * kNarrowFov);
}

// The pointer is held where the look button went down: each update turns the camera by how
// far the mouse pulled it away since, and puts it back.
void CDefaultCameraController::Look() {
  if (KeyWentDown(kVkLeftButton)) {
    m_nSavedCursorX = m_nCursorX;
    m_nSavedCursorY = m_nCursorY;
    Platform::SetCursorPos(m_nSavedCursorX, m_nSavedCursorY);
  } else if (IsKeyPressed(kVkLeftButton)) {
    // A pull of 80 pixels to the right is clamped to 50, which yaws 0.3 radians.
    const float dx = Clamp(static_cast<float>(m_nCursorX - m_nSavedCursorX), -kLookPixelLimit, kLookPixelLimit);
    const float dy = Clamp(static_cast<float>(m_nCursorY - m_nSavedCursorY), -kLookPixelLimit, kLookPixelLimit);
    // Putting the pointer back means the next update measures only new movement.
    Platform::SetCursorPos(m_nSavedCursorX, m_nSavedCursorY);
    Yaw(dx * kLookRadiansPerPixel);
    Pitch(dy * kLookRadiansPerPixel);
  }
}

void CDefaultCameraController::Move(const Vector4& axis, float d) {
  // Up is read before the move and passed unchanged, so moving never rolls the camera.
  const Vector4 up = m_pCamera->GetUp();
  m_pCamera->LookAt(Vector4::AddScaled(m_pCamera->GetEye(), axis, d),
                    Vector4::AddScaled(m_pCamera->GetTarget(), axis, d), up);
}

void CDefaultCameraController::MoveForward(float d) { Move(m_pCamera->GetForward(), d); }

void CDefaultCameraController::MoveRight(float d) { Move(m_pCamera->GetRight(), d); }

void CDefaultCameraController::MoveUp(float d) { Move(m_pCamera->GetUp(), d); }

void CDefaultCameraController::Yaw(float angle) {
  const Vector4 eye = m_pCamera->GetEye();
  const Vector4 up = m_pCamera->GetUp();
  // The target is set one unit ahead of the eye along the turned forward vector, whatever its
  // distance was before.
  const Vector4 forward = Rotated(m_pCamera->GetForward(), up, angle);
  m_pCamera->LookAt(eye, Vector4::AddScaled(eye, forward, 1), up);
}

void CDefaultCameraController::Pitch(float angle) {
  const Vector4 eye = m_pCamera->GetEye();
  const Vector4 right = m_pCamera->GetRight();
  const Vector4 forward = Rotated(m_pCamera->GetForward(), right, angle);
  // Forward and up turn together about the right axis, so they stay perpendicular after a pitch.
  const Vector4 up = Rotated(m_pCamera->GetUp(), right, angle);
  m_pCamera->LookAt(eye, Vector4::AddScaled(eye, forward, 1), up);
}
