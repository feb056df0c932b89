/*
 * Reference-counts one layout's two vertex declarations. The first Acquire creates both device
 * resources, and the Release that brings the count to zero deletes them. The getters dereference
 * the resources, so call them only while some user holds the set.
 */
#include "Fulcra/Render/CVertexDeclarationSet.h"

#include "Fulcra/Render/CResource_VertexDeclaration.h"

void CVertexDeclarationSet::Acquire() {
  if (m_nUsers++ > 0) return;
  m_pFull = CreateVertexDeclarationResource(m_pFullElements);
  m_pShadow = CreateVertexDeclarationResource(m_pShadowElements);
}

void CVertexDeclarationSet::Release() {
  if (--m_nUsers > 0) return;
  DeleteDeviceResource(m_pFull);
  DeleteDeviceResource(m_pShadow);
  m_pFull = m_pShadow = nullptr;
}

Platform::Gfx::VertexDeclaration* CVertexDeclarationSet::GetFull() const { return m_pFull->GetObject(); }

Platform::Gfx::VertexDeclaration* CVertexDeclarationSet::GetShadow() const { return m_pShadow->GetObject(); }
