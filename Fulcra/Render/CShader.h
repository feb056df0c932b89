#pragma once

// A material: one renderer class configured by the body of a ".mat" file. It builds the
// geometry of the meshes that use it in its own vertex layout, and draws them: Render sets the
// device up once per frame and material, then DrawGeometry draws each queued geometry.

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"
#include "Platform/Gfx/Device.h"

class CResource_VertexBuffer;
struct SModelVertex;

// One part of a mesh in a material's layout: vertices in system memory until finished, then a
// vertex buffer.
struct SShaderGeometry {
  SShaderGeometry* m_pNextQueued;  // the render collection's queue runs through this first word
  uint32_t m_nVertexCount;
  uint8_t* m_pVertices;
  Platform::Gfx::PrimitiveType m_ePrimitiveType;
  CResource_VertexBuffer* m_pVertexBuffer;
  uint32_t m_nWritten;
  uint32_t m_nTriangleCount;  // once finished
  uint32_t m_nBoneCount;      // skinned layouts: the palette matrices a draw uploads
  // Skinned layouts: the palette slot that holds the identity for the vertices without a
  // bone, or kNoIdentityBone.
  uint32_t m_nIdentityBone = kNoIdentityBone;

  static const uint32_t kNoIdentityBone = ~0u;
};

class CShader : public CMemWatch {
 public:
  static const uint32_t kDefaultOrderKey = 7;

  ~CShader() override;
  CShader(const CShader&) = delete;
  CShader& operator=(const CShader&) = delete;

  // kind: 0 strip, 1 fan, 2 list.
  virtual SShaderGeometry* CreateGeometry(uint32_t vertexCount, uint32_t kind);
  // Writes the next vertex; more vertices than the geometry was made for is fatal.
  virtual void SetGeometryData(SShaderGeometry* geometry, const SModelVertex& vertex) = 0;
  // Completes the vertices and moves them into a vertex buffer.
  virtual void FinishGeometry(SShaderGeometry* geometry);
  // A finished geometry from the open asset-cache entry, for the classes that can.
  virtual SShaderGeometry* ReadGeometry() { return nullptr; }
  virtual void FreeGeometry(SShaderGeometry* geometry);
  virtual uint32_t GetGeometryVertexCount(const SShaderGeometry* geometry) const { return geometry->m_nVertexCount; }
  // The most distinct bones one draw of the material may use.
  virtual uint32_t GetMaxBonesPerBatch() const = 0;
  // The set-up before the material's draws.
  virtual void Render() = 0;
  virtual void DrawGeometry(SShaderGeometry* geometry) = 0;
  virtual void EndRender() {}
  // True when no render pass is active.
  virtual bool IsForCurrentPass() const;

  const char* GetName() const { return m_szName.GetText(); }
  const char* GetTypeName() const { return m_szTypeName.GetText(); }
  void SetTypeName(const char* name) { m_szTypeName = name; }
  uint32_t GetVertexFormat() const { return m_nVertexFormat; }

  uint32_t m_nRefCount = 1;
  SShaderGeometry* m_pQueue = nullptr;  // the draw items queued last first
  CShader* m_pNextInCollection = nullptr;
  uint32_t m_nOrderKey = kDefaultOrderKey;  // 0..15

 protected:
  CShader(const char* name, uint32_t vertexFormat, uint32_t vertexSize);

  // Where the next vertex goes; fatal once the geometry is full.
  uint8_t* NextVertex(SShaderGeometry* geometry);
  // The vertex buffer's fixed vertex format (0: the class draws through declarations).
  void CreateVertexBuffer(SShaderGeometry* geometry, uint32_t fvf);
  void Draw(const SShaderGeometry* geometry) const;

 private:
  CStr m_szName;
  CStr m_szTypeName;
  uint32_t m_nVertexFormat;
  uint32_t m_nVertexSize;
};
