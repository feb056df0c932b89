#pragma once

#include <cstdint>

struct SDL_Window;

namespace Platform {

// One SDL window with its OpenGL compatibility context: the game's window, or a hidden one
// for tests. The context is current on no thread after creation; the graphics device makes it
// current on the thread that holds the device lock. Swap-interval 0: presenting never waits.
// The device on a surface is released before the surface is deleted.
class GLSurface {
 public:
  // Null when SDL can't open the window or its context (GetCreateError says why).
  static GLSurface* Create(const char* title, int width, int height, bool visible);
  static const char* GetCreateError();
  ~GLSurface();

  GLSurface(const GLSurface&) = delete;
  GLSurface& operator=(const GLSurface&) = delete;

  // On the calling thread; a context is current on one thread at a time.
  bool MakeCurrent();
  void ReleaseCurrent();
  // Shows the finished frame; needs the context current on the calling thread.
  void Swap();
  // Pixels of the window's framebuffer (the client area) as the display shows it.
  void GetDrawableSize(int* width, int* height) const;
  // For the window code that moves, shows and switches the window.
  SDL_Window* GetWindow() const { return m_pWindow; }

  // Entry point of an OpenGL function of the current context's driver.
  static void* GetProcAddress(const char* name);

 private:
  GLSurface(SDL_Window* window, void* context) : m_pWindow(window), m_pContext(context) {}

  SDL_Window* m_pWindow;
  void* m_pContext;
};

}  // namespace Platform
