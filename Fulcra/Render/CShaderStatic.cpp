/*
 * Writes vertices into the 28-byte static layout and, once a geometry is complete, gives each
 * vertex a normal averaged from the faces it belongs to. SetGeometryData leaves the normal at 0
 * and passes u and v through the material body's transform. FinishGeometry walks the triangles of
 * the primitive type, sums the face normals per vertex and packs each result as a colour. The
 * constructor and destructor count the shared declarations with Acquire and Release.
 */
#include "Fulcra/Render/CShaderStatic.h"

#include <cstring>
#include <vector>

#include "Fulcra/Math/Color.h"
#include "Fulcra/Render/CShaderUtilsDx.h"
#include "Fulcra/Render/ModelVertex.h"

using namespace Platform::Gfx;

namespace {

// Matches kStaticElements: position at 0, u and v at 12, colour at 20 and the packed normal at 24.
struct SStaticVertex {
  float m_afPosition[3];
  float m_fU;
  float m_fV;
  uint32_t m_nColor;
  uint32_t m_nNormal;
};
static_assert(sizeof(SStaticVertex) == CShaderStatic::kVertexSize);

const VertexElement kStaticElements[] = {
    {0, 0, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_POSITION, 0},
    {0, 12, DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 0},
    {0, 20, DECLTYPE_COLOR, DECLMETHOD_DEFAULT, DECLUSAGE_COLOR, 0},
    {0, 24, DECLTYPE_COLOR, DECLMETHOD_DEFAULT, DECLUSAGE_NORMAL, 0},
    DECL_END,
};

// The shadow pass reads only position and texture coordinates from the same 28-byte vertices.
const VertexElement kStaticShadowElements[] = {
    {0, 0, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_POSITION, 0},
    {0, 12, DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 0},
    DECL_END,
};

Vector3 Position(const SStaticVertex& vertex) {
  return {vertex.m_afPosition[0], vertex.m_afPosition[1], vertex.m_afPosition[2], 0};
}

// The cross product of the triangle's edges, scaled by 256 first so that small triangles
// keep a direction.
Vector3 FaceNormal(const SStaticVertex* vertices, const uint32_t (&corners)[3]) {
  const Vector3 a = Position(vertices[corners[0]]);
  const Vector3 b = Position(vertices[corners[1]]);
  const Vector3 c = Position(vertices[corners[2]]);
  const Vector3 e = {(b.x - a.x) * 256, (b.y - a.y) * 256, (b.z - a.z) * 256, 0};
  const Vector3 f = {(c.x - a.x) * 256, (c.y - a.y) * 256, (c.z - a.z) * 256, 0};
  Vector3 normal = {e.y * f.z - e.z * f.y, e.z * f.x - e.x * f.z, e.x * f.y - e.y * f.x, 0};
  normal.Normalize();
  return normal;
}

}  // namespace

CVertexDeclarationSet CShaderStatic::s_Declarations(kStaticElements, kStaticShadowElements);

CShaderStatic::CShaderStatic(const char* name, CParser* reader, float version)
    : CShader(name, kVertexFormat, kVertexSize) {
  if (reader) m_Body.Read(*reader, version, false);
  m_Body.LoadTextures(name);
  s_Declarations.Acquire();
}

CShaderStatic::~CShaderStatic() {
  m_Body.ReleaseTextures();
  s_Declarations.Release();
}

void CShaderStatic::SetGeometryData(SShaderGeometry* geometry, const SModelVertex& vertex) {
  // Alpha is forced to 255 whatever the source colour, and the normal stays 0 until
  // FinishGeometry.
  SStaticVertex written = {
      {vertex.m_Position.x, vertex.m_Position.y, vertex.m_Position.z}, 0, 0, vertex.m_nColor | 0xFF000000u, 0};
  m_Body.Transform(vertex.m_fU, vertex.m_fV, written.m_fU, written.m_fV);
  memcpy(NextVertex(geometry), &written, sizeof(written));
}

void CShaderStatic::FinishGeometry(SShaderGeometry* geometry) {
  SStaticVertex* vertices = reinterpret_cast<SStaticVertex*>(geometry->m_pVertices);
  // One running sum per vertex, each starting at zero.
  std::vector<Vector3> sums(geometry->m_nVertexCount);
  const uint32_t triangles = TriangleCount(geometry->m_ePrimitiveType, geometry->m_nVertexCount);
  for (uint32_t triangle = 0; triangle < triangles; ++triangle) {
    uint32_t corners[3];
    TriangleCorners(geometry->m_ePrimitiveType, triangle, corners);
    const Vector3 normal = FaceNormal(vertices, corners);
    // A middle vertex of a strip belongs to up to three triangles, so their normals add up before
    // the result is normalised.
    for (uint32_t corner : corners) sums[corner] = Vector3::Add(sums[corner], normal);
  }
  for (uint32_t i = 0; i < geometry->m_nVertexCount; ++i) {
    Vector3 normal = sums[i];
    normal.Normalize();
    // Each component is mapped from -1..1 to 0..1 before packing: a normal of (0, 0, 1) becomes
    // (0.5, 0.5, 1).
    vertices[i].m_nNormal = ColorToARGB({normal.x * 0.5f + 0.5f, normal.y * 0.5f + 0.5f, normal.z * 0.5f + 0.5f, 1.0f});
  }
  CShader::FinishGeometry(geometry);
}
