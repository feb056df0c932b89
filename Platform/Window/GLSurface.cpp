/*
 * Create starts SDL's video side, which SDL counts, and sets the context attributes. It opens the
 * window and its context, then leaves the context current on no thread. Any failure after the
 * start goes through Fail, which destroys the window and undoes the start. The destructor undoes
 * Create in turn: it deletes the context, destroys the window and quits the video side once.
 */
#include "Platform/Window/GLSurface.h"

#include <SDL.h>

#include <string>

#include "Platform/Window/X11WindowLoss.h"
#include "Platform/Window/X11WindowSize.h"

namespace Platform {

namespace {

// Holds the text of the last failure until the next one; GetCreateError returns a pointer into it.
std::string CreateError;

// The device draws into a back buffer of its own, so the window needs neither depth nor
// multisampling; the context is a compatibility one because the shaders use its built-ins.
void RequestContextAttributes() {
  // Resetting first keeps attributes set for an earlier surface from carrying over to this window.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

GLSurface* Fail(SDL_Window* window) {
  CreateError = SDL_GetError();
  if (window) SDL_DestroyWindow(window);
  // Balances the SDL_InitSubSystem in Create. The failed-start path skips Fail, since no start is
  // left to undo.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return nullptr;
}

}  // namespace

GLSurface* GLSurface::Create(const char* title, int width, int height, bool visible) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    CreateError = SDL_GetError();
    return nullptr;
  }
  RequestContextAttributes();
  const Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
  if (!window) return Fail(nullptr);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return Fail(window);
  SDL_GL_SetSwapInterval(0);
  // Without this the context would stay current on the creating thread, and no other thread could
  // make it current.
  SDL_GL_MakeCurrent(window, nullptr);
  WatchX11Window(window);
  return new GLSurface(window, context);
}

const char* GLSurface::GetCreateError() { return CreateError.c_str(); }

GLSurface::~GLSurface() {
  // The context is deleted before its window is destroyed.
  SDL_GL_DeleteContext(m_pContext);
  DestroyX11Window(m_pWindow);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GLSurface::MakeCurrent() { return SDL_GL_MakeCurrent(m_pWindow, m_pContext) == 0; }

void GLSurface::ReleaseCurrent() { SDL_GL_MakeCurrent(m_pWindow, nullptr); }

void GLSurface::Swap() { SDL_GL_SwapWindow(m_pWindow); }

void GLSurface::GetDrawableSize(int* width, int* height) const {
  // SDL's drawable size is used only when GetX11WindowSize returns false.
  if (!GetX11WindowSize(m_pWindow, width, height)) SDL_GL_GetDrawableSize(m_pWindow, width, height);
}

void* GLSurface::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace Platform
