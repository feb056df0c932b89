#pragma once

#include <cstdint>

#include "Platform/Gfx/Device.h"

class CResource_VertexDeclaration;

// The two declarations of a material vertex layout (everything, and what the shadow pass
// reads), made when the first material of the layout is built and deleted with the last.
class CVertexDeclarationSet {
 public:
  // The elements stay the caller's (static tables).
  CVertexDeclarationSet(const Platform::Gfx::VertexElement* full, const Platform::Gfx::VertexElement* shadow)
      : m_pFullElements(full), m_pShadowElements(shadow) {}

  void Acquire();
  void Release();
  Platform::Gfx::VertexDeclaration* GetFull() const;
  Platform::Gfx::VertexDeclaration* GetShadow() const;

 private:
  const Platform::Gfx::VertexElement* m_pFullElements;
  const Platform::Gfx::VertexElement* m_pShadowElements;
  uint32_t m_nUsers = 0;
  CResource_VertexDeclaration* m_pFull = nullptr;
  CResource_VertexDeclaration* m_pShadow = nullptr;
};
