#include "Fulcra/World/CDefaultCameraController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Fulcra/Input/Keyboard.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/World/CViewCamera.h"
#include "Platform/Window/Cursor.h"
#include "Support/InputEngine.h"
#include "Support/SdlEvents.h"
#include "Support/VectorNear.h"

namespace {

Vector4 V(float x, float y, float z) { return {x, y, z, 0}; }

float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float AngleBetween(const Vector4& a, const Vector4& b) {
  return std::acos(std::fmin(1.0f, Dot(a, b) / std::sqrt(Dot(a, a) * Dot(b, b))));
}

// At the origin looking along y, z up.
void Place(CViewCamera& camera) {
  camera.LookAt(V(0, 0, 0), V(0, 10, 0), V(0, 0, 1));
  camera.SetFov(1.0f);
}

// The pointer in the game window's client pixels.
void ExpectPointerAt(int clientX, int clientY) {
  int x = 0;
  int y = 0;
  Platform::GetCursorPos(x, y);
  Platform::ScreenToClient(g_Display.m_pWindow, x, y);
  EXPECT_EQ(x, clientX);
  EXPECT_EQ(y, clientY);
}

// The engine clock stands still from here on and moves only by Advance: the steps an update
// takes are exact.
void HoldClock() {
  Frames(2);  // the window's activation has come through: nothing resumes the clock after
  PauseClock();
}

void Advance(uint64_t milliseconds) { g_nClockBase -= milliseconds; }

// Holds a key down in the tables (its event, then the pass that reads it) and moves the
// clock a second on before the update that sees it.
void HoldForASecond(SDL_Scancode key, CDefaultCameraController& controller) {
  PushKey(key, true);
  Frames(2);
  Advance(1000);
  controller.Update(0);
}

}  // namespace

TEST(CDefaultCameraController, DraggingTurnsAtMostFiftyPixelsAnUpdateAndHoldsThePointer) {
  RunWithInput([] {
    CViewCamera camera(1, 1000);
    Place(camera);
    CDefaultCameraController controller(&camera);
    PushMouseMotion(400, 300, 0, 0);
    PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300);
    Frames(2);
    controller.Update(0);  // the button went down here: the pointer is held from now on
    ExpectVectorNear(camera.GetForward(), V(0, 1, 0));

    PushMouseMotion(600, 300, 200, 0);
    Frame();
    controller.Update(0);
    EXPECT_NEAR(AngleBetween(camera.GetForward(), V(0, 1, 0)), 0.3f, 1e-5f);
    EXPECT_NEAR(camera.GetForward().z, 0, 1e-6f) << "a sideways drag turns about the up axis";
    ExpectVectorNear(camera.GetUp(), V(0, 0, 1));
    ExpectPointerAt(400, 300);

    const Vector4 forward = camera.GetForward();
    PushMouseMotion(400, 500, 0, 200);
    Frame();
    controller.Update(0);
    EXPECT_NEAR(AngleBetween(camera.GetForward(), forward), 0.3f, 1e-5f);
    EXPECT_NEAR(AngleBetween(camera.GetUp(), V(0, 0, 1)), 0.3f, 1e-5f) << "pitch turns the up axis too";
    ExpectPointerAt(400, 300);

    PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300);
    PushMouseMotion(700, 300, 300, 0);
    Frames(2);
    const Vector4 released = camera.GetForward();
    controller.Update(0);
    ExpectVectorNear(camera.GetForward(), released);
    ExpectPointerAt(700, 300);
  });
}

// The time since the previous update is shared by every controller: a first update of any of
// them starts it.
TEST(CDefaultCameraController, KeysMoveAtSpeedTimesTenAndTimesAHundredWithShift) {
  RunWithInput([] {
    HoldClock();
    CViewCamera camera(1, 1000);
    Place(camera);
    CDefaultCameraController controller(&camera);
    EXPECT_EQ(controller.GetSpeed(), 20.0f);
    EXPECT_TRUE(controller.m_bEnabled);
    CDefaultCameraController(&camera).Update(0);

    HoldForASecond(SDL_SCANCODE_W, controller);
    ExpectVectorNear(camera.GetEye(), V(0, 200, 0), 1e-3f);
    ExpectVectorNear(camera.GetTarget(), V(0, 210, 0), 1e-3f);
    HoldForASecond(SDL_SCANCODE_LSHIFT, controller);
    ExpectVectorNear(camera.GetEye(), V(0, 2200, 0), 1e-2f);
    HoldForASecond(SDL_SCANCODE_S, controller);  // W and S cancel
    ExpectVectorNear(camera.GetEye(), V(0, 2200, 0), 1e-2f);
    ResumeClock();
  });
}

TEST(CDefaultCameraController, EachKeyMovesAlongItsAxis) {
  RunWithInput([] {
    HoldClock();
    const struct {
      SDL_Scancode key;
      Vector4 eye;
    } kKeys[] = {
        {SDL_SCANCODE_W, V(0, 200, 0)},  {SDL_SCANCODE_S, V(0, -200, 0)}, {SDL_SCANCODE_D, V(200, 0, 0)},
        {SDL_SCANCODE_A, V(-200, 0, 0)}, {SDL_SCANCODE_R, V(0, 0, 200)},  {SDL_SCANCODE_F, V(0, 0, -200)},
    };
    for (const auto& k : kKeys) {
      SCOPED_TRACE(k.key);
      CViewCamera camera(1, 1000);
      Place(camera);
      CDefaultCameraController controller(&camera);
      controller.Update(0);
      HoldForASecond(k.key, controller);
      ExpectVectorNear(camera.GetEye(), k.eye, 1e-3f);
      ExpectVectorNear(camera.GetForward(), V(0, 1, 0));
      PushKey(k.key, false);
      Frames(2);
    }
    ResumeClock();
  });
}

TEST(CDefaultCameraController, ZAndXChangeTheFieldOfViewEveryUpdateWhileHeld) {
  RunWithInput([] {
    CViewCamera camera(1, 1000);
    Place(camera);
    CDefaultCameraController controller(&camera);
    PushKey(SDL_SCANCODE_Z, true);
    Frames(2);
    for (int update = 0; update < 3; ++update) {
      camera.m_bProjectionDirty = camera.m_bFrustumDirty = false;
      controller.Update(0);
      EXPECT_TRUE(camera.m_bProjectionDirty && camera.m_bFrustumDirty);
    }
    EXPECT_NEAR(camera.GetFov(), 1.331f, 1e-5f);
    PushKey(SDL_SCANCODE_Z, false);
    PushKey(SDL_SCANCODE_X, true);
    Frames(2);
    controller.Update(0);
    EXPECT_NEAR(camera.GetFov(), 1.331f * 0.9f, 1e-5f);
  });
}

TEST(CDefaultCameraController, AKeyHeldBackByAHoldCountDoesNothing) {
  RunWithInput([] {
    HoldClock();
    CViewCamera camera(1, 1000);
    Place(camera);
    CDefaultCameraController controller(&camera);
    controller.Update(0);
    PushKey(SDL_SCANCODE_W, true);
    PushKey(SDL_SCANCODE_Z, true);
    Frames(2);
    SetKeyHoldCount('W', 5);
    SetKeyHoldCount('Z', 5);
    Advance(1000);
    controller.Update(0);
    ExpectVectorNear(camera.GetEye(), V(0, 0, 0));
    EXPECT_EQ(camera.GetFov(), 1.0f);
    ResumeClock();
  });
}
