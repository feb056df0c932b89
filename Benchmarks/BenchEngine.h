#pragma once

#include <functional>

#include "Fulcra/Render/CTextureManager.h"

// Runs the body as the program's main function inside the engine's entry (window, device,
// shutdown), in the offscreen video driver unless another one is set, and returns when the
// body does. Benchmarks whose frames need the engine's device run through this.
void RunInEngine(const std::function<void()>& body);

// The same, with the engine started before the body and ended after it.
void RunInStartedEngine(const std::function<void()>& body);

// The bare engine frame benchmarks of whole frames compare against: the event pump, the
// back buffer cleared and presented.
void BareEngineFrame();

// A texture manager over the content's top folder that is the engine's for its lifetime.
class CBenchTextures {
 public:
  CBenchTextures() { g_pTextureManager = &m_Manager; }
  ~CBenchTextures() { g_pTextureManager = nullptr; }
  CBenchTextures(const CBenchTextures&) = delete;
  CBenchTextures& operator=(const CBenchTextures&) = delete;

  CTextureManager& Get() { return m_Manager; }

 private:
  CTextureManager m_Manager{""};
};
