#pragma once

// The renderer every running effect ends with: it turns the particles listed in the
// emitter's latest update into quads facing the camera (or lying along the effect's spline
// and normal spline), writes them into one dynamic vertex buffer sized at load for six
// vertices a particle, and draws them with one call. Particles of alpha 0 are left out.

#include <cstdint>

#include "Fulcra/Math/Vector3.h"
#include "Fulcra/World/CEffectBase.h"

class CResource_VertexBuffer;
struct SAtlasCell;
struct SDeviceVertex;
struct SParticleData;

class CDefaultRender : public CEffectBase {
 public:
  static const uint32_t kMaxVertexBufferCount = 1;
  static const uint32_t kVerticesPerParticle = 6;

  struct SVertexBuffer {
    uint32_t m_nVertexCount;
    bool m_bLocked;
    CResource_VertexBuffer* m_pBuffer;
  };

  explicit CDefaultRender(CEffectDesc& desc);
  ~CDefaultRender() override;

  // A new vertex buffer for the shared data's particle count; none for no particles.
  void Load(CEffectDesc& desc) override;
  // Draws with the current camera.
  void Render() override;
  // The drawing's first half, which needs no device: sorts the listed particles when the
  // effect asks for it, faces them to the current camera and writes their vertices. Gives
  // the vertices written; none without a camera, a texture or particles.
  uint32_t FillVertices();
  void DisableDepthTest() { m_bDepthTest = false; }

  static SVertexBuffer* CreateVertexBuffer(uint32_t vertexCount);
  static void ReleaseVertexBuffer(SVertexBuffer* buffer);
  static int32_t GetRendererCount() { return s_nRendererCount; }

  Vector3 m_AxisA;  // minus the camera's right
  Vector3 m_AxisB;  // the camera's up
  Vector3 m_AxisF;  // the camera's forward
  SVertexBuffer* m_apVertexBuffers[kMaxVertexBufferCount] = {};
  SDeviceVertex* m_pLockedVertices = nullptr;
  uint32_t m_nVerticesWritten = 0;
  uint32_t m_nCurrentBuffer = 0;
  float m_fSplineScale = 1.0f;
  bool m_bDepthTest = true;

 private:
  void SortFarthestFirst(SParticleData& shared, int32_t count, const Vector3& eye) const;
  void Fill(const SParticleData& shared, int32_t count);
  void SplineAxes(const SParticleData& shared, float t, Vector3& axisA, Vector3& axisB) const;
  void WriteQuad(const Vector3& centre, const Vector3& a, const Vector3& b, const SAtlasCell& cell, uint32_t color);
  uint32_t VertexColor(const SParticle& particle) const;
  void Draw(const SParticleData& shared);

  static inline int32_t s_nRendererCount = 0;
};
