#pragma once

#include "Fulcra/Render/CResource.h"
#include "Platform/Gfx/Device.h"

class CResource_VertexDeclaration : public CResourceFrom<Platform::Gfx::VertexDeclaration> {
 public:
  // The elements (ending with DECL_END) stay the caller's and must outlive the resource.
  explicit CResource_VertexDeclaration(const Platform::Gfx::VertexElement* elements) : m_pElements(elements) {}
  void Restore() override;

 private:
  const Platform::Gfx::VertexElement* m_pElements;
};

CResource_VertexDeclaration* CreateVertexDeclarationResource(const Platform::Gfx::VertexElement* elements);
