/*
 * Restore builds the declaration from the caller's element array, which is held by pointer and
 * read again at every Restore.
 */
#include "Fulcra/Render/CResource_VertexDeclaration.h"

#include "Fulcra/Program/EngineDisplay.h"

using namespace Platform::Gfx;

void CResource_VertexDeclaration::Restore() {
  if (!g_pDevice || m_pObject) return;
  if (g_pDevice->CreateVertexDeclaration(m_pElements, &m_pObject) != Result::Ok) m_pObject = nullptr;
}

CResource_VertexDeclaration* CreateVertexDeclarationResource(const VertexElement* elements) {
  return MakeDeviceResource<CResource_VertexDeclaration>(elements);
}
