/*
 * Creates hidden GLSurface windows through SDL's offscreen video driver and checks the drawable
 * size, that the context becomes current and resolves glClipControl, and that a released context
 * can be made current on another thread.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "Platform/Window/GLSurface.h"

using Platform::GLSurface;

namespace {

std::unique_ptr<GLSurface> CreateHidden(int width, int height) {
  // The final 0 keeps any SDL_VIDEODRIVER already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return std::unique_ptr<GLSurface>(GLSurface::Create("test", width, height, false));
}

TEST(GLSurface, HiddenWindowHasAContextOfItsSize) {
  std::unique_ptr<GLSurface> surface = CreateHidden(80, 60);
  ASSERT_NE(surface, nullptr) << GLSurface::GetCreateError();
  EXPECT_NE(surface->GetWindow(), nullptr);
  int width = 0;
  int height = 0;
  surface->GetDrawableSize(&width, &height);
  EXPECT_EQ(width, 80);
  EXPECT_EQ(height, 60);
  ASSERT_TRUE(surface->MakeCurrent());
  EXPECT_NE(GLSurface::GetProcAddress("glClipControl"), nullptr);
  surface->Swap();
  surface->ReleaseCurrent();
}

TEST(GLSurface, ContextMovesToAnotherThreadOnceReleased) {
  std::unique_ptr<GLSurface> surface = CreateHidden(32, 32);
  ASSERT_NE(surface, nullptr) << GLSurface::GetCreateError();
  ASSERT_TRUE(surface->MakeCurrent());
  surface->ReleaseCurrent();
  bool madeCurrent = false;
  // The main thread released the context first, since a GL context current on one thread can't be
  // made current on another.
  std::thread other([&] {
    madeCurrent = surface->MakeCurrent();
    // Released again so the surface can be destroyed on the main thread.
    surface->ReleaseCurrent();
  });
  other.join();
  EXPECT_TRUE(madeCurrent);
}

}  // namespace
