/*
 * Builds and draws the particles of one effect. FillVertices takes the slots listed in the shared
 * particle data and may sort them farthest first. It then writes one camera-facing or
 * spline-aligned quad per visible particle into the current locked vertex buffer. Draw sets the
 * depth, blend, texture and cull states and draws the written vertices in one call. Render runs
 * the two in order and then advances the buffer index modulo kMaxVertexBufferCount, which at one
 * stays 0. s_nRendererCount counts live renderers.
 */
#include "Fulcra/World/CDefaultRender.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "Fulcra/Render/CResource_VertexBuffer.h"
#include "Fulcra/Render/DeviceVertex.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/CSpline.h"
#include "Fulcra/World/CViewCamera.h"
#include "Fulcra/World/SParticleData.h"

namespace {

// The fourth component is set to 0.
Vector3 ToVector3(const Vector4& v) { return {v.x, v.y, v.z, 0}; }

// NaN distances sort as the nearest, so the order stays a strict one.
float SortDistance(const Vector3& position, const Vector3& eye) {
  const Vector3 d = position - eye;
  const float distance = Vector3::Dot(d, d);
  // The squared distance keeps the same order as the distance and needs no square root.
  return std::isnan(distance) ? -INFINITY : distance;
}

// Position, packed colour, then u and v, in the order of SDeviceVertex's fields.
SDeviceVertex Vertex(const Vector3& position, uint32_t color, const STexCoord& uv) {
  return {position.x, position.y, position.z, color, uv.u, uv.v};
}

}  // namespace

CDefaultRender::CDefaultRender(CEffectDesc& desc) : CEffectBase(ELEMENT_RENDERER, desc) {
  ++s_nRendererCount;
  Load(desc);
}

CDefaultRender::~CDefaultRender() {
  --s_nRendererCount;
  for (SVertexBuffer*& buffer : m_apVertexBuffers) ReleaseVertexBuffer(buffer);
}

CDefaultRender::SVertexBuffer* CDefaultRender::CreateVertexBuffer(uint32_t vertexCount) {
  // Created empty, with room for vertexCount vertices; 100 particles need 600 vertices.
  return new SVertexBuffer{vertexCount, false,
                           CreateVertexBufferResource(nullptr, 0, vertexCount * sizeof(SDeviceVertex))};
}

void CDefaultRender::ReleaseVertexBuffer(SVertexBuffer* buffer) {
  // A null slot is skipped; the device resource goes before the wrapper that holds it.
  if (!buffer) return;
  DeleteDeviceResource(buffer->m_pBuffer);
  delete buffer;
}

void CDefaultRender::Load(CEffectDesc& desc) {
  m_pDesc = &desc;
  m_nDescId = static_cast<int32_t>(desc.m_nId);
  SParticleData* shared = FetchSharedData();
  // A scale of 1 is used when no shared data is found.
  m_fSplineScale = shared ? shared->m_fScale : 1.0f;
  for (SVertexBuffer*& buffer : m_apVertexBuffers) {
    ReleaseVertexBuffer(buffer);
    // Each old buffer is released before it is replaced, so loading twice does not leak. A
    // particle count of zero or less leaves the slot null, and FillVertices then writes nothing.
    buffer = m_nParticleCount > 0 ? CreateVertexBuffer(uint32_t(m_nParticleCount) * kVerticesPerParticle) : nullptr;
  }
  m_nVerticesWritten = 0;
  m_nCurrentBuffer = 0;
}

void CDefaultRender::Render() {
  SParticleData* shared = FetchSharedData();
  // FillVertices writes nothing when the shared data is missing, so shared is only dereferenced
  // when it exists.
  if (FillVertices() > 0) Draw(*shared);
  m_nCurrentBuffer = (m_nCurrentBuffer + 1) % kMaxVertexBufferCount;
}

uint32_t CDefaultRender::FillVertices() {
  // Reset first, so every early return reports zero vertices.
  m_nVerticesWritten = 0;
  SParticleData* shared = FetchSharedData();
  SVertexBuffer* buffer = m_apVertexBuffers[m_nCurrentBuffer];
  CViewCamera* camera = GetCurrentCamera();
  if (!m_bEnabled || !shared || !shared->m_pTexture || !shared->m_pAtlas || !shared->m_pIndices || !buffer || !camera)
    return 0;
  // The buffer was sized at load; a pool that grew since then draws what fits.
  const int32_t count =
      std::min({shared->m_nListedCount, m_nParticleCount, int32_t(buffer->m_nVertexCount / kVerticesPerParticle)});
  // Count example: 120 listed, a particle count of 100 and a 600-vertex buffer give 100.
  if (shared->m_bSortParticles) SortFarthestFirst(*shared, count, ToVector3(camera->GetEye()));
  m_AxisA = ToVector3(camera->GetRight()) * -1.0f;
  m_AxisB = ToVector3(camera->GetUp());
  m_AxisF = ToVector3(camera->GetForward());
  SetWorldMatrix(Matrix4::Identity());
  camera->Apply();
  // m_pLockedVertices is valid only between Lock and Unlock; WriteQuad writes through it.
  m_pLockedVertices = static_cast<SDeviceVertex*>(buffer->m_pBuffer->Lock(0, 0));
  buffer->m_bLocked = true;
  Fill(*shared, count);
  buffer->m_pBuffer->Unlock();
  buffer->m_bLocked = false;
  m_pLockedVertices = nullptr;
  return m_nVerticesWritten;
}

// The listed slots are sorted, not the pool: the index array keeps naming particles by slot.
void CDefaultRender::SortFarthestFirst(SParticleData& shared, int32_t count, const Vector3& eye) const {
  const SParticle* particles = shared.m_pParticles;
  // Sorts by descending squared distance, so the farthest particles are written and drawn first.
  std::sort(shared.m_pIndices, shared.m_pIndices + count, [&](uint32_t a, uint32_t b) {
    return SortDistance(particles[a].m_Position, eye) > SortDistance(particles[b].m_Position, eye);
  });
}

void CDefaultRender::Fill(const SParticleData& shared, int32_t count) {
  const Matrix4& world = GetWorldMatrix();
  // Spline-aligned quads need both splines; with only one, the quads face the camera.
  const bool alongSplines = shared.m_pSpline && shared.m_pNormalSpline;
  for (int32_t i = 0; i < count; ++i) {
    const SParticle& particle = shared.m_pParticles[shared.m_pIndices[i]];
    // Skipped particles write no vertices, so m_nVerticesWritten can be less than count × 6.
    if (particle.m_nAlpha == 0) continue;
    Vector3 axisA = m_AxisA, axisB = m_AxisB;
    if (alongSplines) SplineAxes(shared, particle.m_fLifeFraction, axisA, axisB);
    // A rotation about the camera's forward axis by the particle's angle plus the effect's offset.
    const Matrix4 spin =
        Matrix4::RotationAxis(m_AxisF.x, m_AxisF.y, m_AxisF.z, particle.m_fAngle + shared.m_fRotationOffset);
    // The corners lie at centre ± a ± b, so a width of 1 gives a quad 2 units across.
    const Vector3 a = TransformPoint(axisA, spin) * particle.m_fWidth;
    const Vector3 b = TransformPoint(axisB, spin) * particle.m_fHeight;
    // The speed offset is added to the position before the world transform.
    const Vector3 centre = TransformPoint(particle.m_Position + particle.m_SpeedOffset, world);
    WriteQuad(centre, a, b, shared.m_pAtlas->GetCell(particle.m_nCell), VertexColor(particle));
  }
}

// Across the direction from the spline's point to the normal spline's at the particle's
// life, in the horizontal plane, and up along the direction's other side; a direction
// straight up or down has no such axis, and the quad then stands upright, facing y.
void CDefaultRender::SplineAxes(const SParticleData& shared, float t, Vector3& axisA, Vector3& axisB) const {
  const Matrix4& world = GetWorldMatrix();
  // Scales a spline point by m_fSplineScale, then applies the emitter matrix, then the world
  // matrix.
  const auto placed = [&](const Vector4& point) {
    return TransformPoint(
        TransformPoint(Vector3{point.x, point.y, point.z, 0} * m_fSplineScale, shared.m_EmitterMatrix), world);
  };
  // The normal spline is sampled with GetPointLinear and the main spline with GetPoint.
  Vector3 direction = placed(shared.m_pNormalSpline->GetPointLinear(t)) - placed(shared.m_pSpline->GetPoint(t));
  direction.Normalize();
  // A direction (1,0,0) gives axisA (0,-1,0): the horizontal perpendicular.
  axisA = {direction.y, -direction.x, 0, 0};
  axisA.Normalize();
  // A vertical direction such as (0,0,1) gives an axisA of zero length, which is caught here.
  if (Vector3::Dot(axisA, axisA) < 0.0001f) {
    axisA = {-1, 0, 0, 0};
    axisB = {0, 1, 0, 0};
    return;
  }
  axisB = Vector3::Cross(axisA, direction);
  axisB.Normalize();
}

// c1 lies at minus right and minus up from the centre, the bottom left on screen, yet takes
// the cell's top-left coordinates: the texture shows upside down, as effects were drawn for.
void CDefaultRender::WriteQuad(const Vector3& centre, const Vector3& a, const Vector3& b, const SAtlasCell& cell,
                               uint32_t color) {
  // The six vertices are two triangles, c1 c2 c3 and c3 c4 c1, sharing the diagonal c1–c3.
  const Vector3 c1 = centre + a - b, c2 = centre - a - b, c3 = centre - a + b, c4 = centre + a + b;
  const STexCoord* uv = cell.m_aCorners;
  // Writes after the vertices already written; count was capped so that every quad fits in the
  // buffer.
  SDeviceVertex* out = m_pLockedVertices + m_nVerticesWritten;
  out[0] = Vertex(c1, color, uv[0]);
  out[1] = Vertex(c2, color, uv[1]);
  out[2] = Vertex(c3, color, uv[2]);
  out[3] = Vertex(c3, color, uv[2]);
  out[4] = Vertex(c4, color, uv[3]);
  out[5] = Vertex(c1, color, uv[0]);
  m_nVerticesWritten += kVerticesPerParticle;
}

uint32_t CDefaultRender::VertexColor(const SParticle& particle) const {
  const uint32_t alpha = uint32_t(particle.m_nAlpha) << 24;
  // Alpha 128 with override 0xFF112233 gives 0x80112233; the override's own alpha byte is dropped.
  if (m_bOverrideColor) return (m_nOverrideColor & 0x00FFFFFF) | alpha;
  // Red 0x10, green 0x20, blue 0x30 and alpha 255 pack to 0xFF102030.
  return alpha | uint32_t(particle.m_nRed) << 16 | uint32_t(particle.m_nGreen) << 8 | particle.m_nBlue;
}

void CDefaultRender::Draw(const SParticleData& shared) {
  if (m_bDepthTest) {
    DepthTestOn();
  } else {
    DepthTestOff();
  }
  // Depth writes stay off so overlapping particles do not hide one another; only the depth test is
  // optional.
  DepthWriteOff();
  BlendOn();
  // Matched regardless of case; any other blend type leaves blending on with whatever blend
  // function was set before.
  if (strcasecmp(shared.m_szBlendType, "Transparent") == 0) {
    BlendAlpha();
  } else if (strcasecmp(shared.m_szBlendType, "Add") == 0) {
    BlendAdditive();
  }
  SRenderStateCache& cache = g_RenderStates;
  SetTexture(shared.m_pTexture);
  Set2DMode(false);
  cache.m_bConstantsDirty = true;
  cache.m_bTextureDirty = true;
  // Texture coordinates wrap in both u and v.
  SetTextureAddress(ADDRESS_WRAP, ADDRESS_WRAP);
  // Quads facing the camera wind counter-clockwise on screen, which culling would drop.
  cache.m_bCullClockwise = true;
  CullOff();
  cache.m_b2DStateChanged = true;
  DrawVertexBuffer(m_apVertexBuffers[m_nCurrentBuffer]->m_pBuffer, m_nVerticesWritten);
  cache.m_b2DStateChanged = false;
}
