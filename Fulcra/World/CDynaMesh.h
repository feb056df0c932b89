#pragma once

// A mesh whose vertex positions and texture coordinates move over time, each along its own
// key curve or held still. Its time runs from 0 to the last key of its curves (the keys of a
// curve are one time unit apart), forwards or backwards, once or looping. Each update
// evaluates every vertex and texture coordinates entry at the time and rebuilds the triangles
// of the sub-meshes that ask for it: a triangle list of model vertices, handed to the
// material's geometry as well when the mesh has one. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Vector2.h"
#include "Fulcra/Math/Vector4.h"
#include "Fulcra/Render/ModelVertex.h"
#include "Fulcra/World/CSplineCurve.h"

class CShader;
struct SShaderGeometry;

struct SDynaVertex {
  std::unique_ptr<CSplineCurve> m_pCurve;  // none: the vertex stays at its value
  Vector4 m_Value;                         // w 0

  Vector4 Evaluate(float time) const { return m_pCurve ? m_pCurve->EvaluateLinear(time) : m_Value; }
};

struct SDynaTexCoord {
  std::unique_ptr<CSplineCurve2> m_pCurve;
  Vector2 m_Value;

  Vector2 Evaluate(float time) const { return m_pCurve ? m_pCurve->EvaluateLinear(time) : m_Value; }
};

struct SDynaSubMesh {
  static const uint8_t kRebuilt = 1;

  std::vector<SDynaVertex> m_aVertices;
  std::vector<SDynaTexCoord> m_aTexCoords;
  std::vector<std::array<uint32_t, 3>> m_aTriangles;  // vertex indices
  // Per triangle, the texture coordinates entries of its corners; triangles beyond them have
  // texture coordinates 0.
  std::vector<std::array<uint32_t, 3>> m_aIndexTriples;
  float m_fTime = 0;
  uint8_t m_nMode = kRebuilt;                 // the update rebuilds the triangles in this mode only
  std::vector<Vector4> m_aPositions;          // evaluated at the time
  std::vector<Vector2> m_aTexCoordsAt;        // likewise
  std::vector<SModelVertex> m_aTriangleList;  // three corners a triangle
  SShaderGeometry* m_pGeometry = nullptr;     // the material's, once built
};

class CDynaMesh : public CMemWatch {
 public:
  static const uint32_t kExtraWordVersion = 0x68;

  CDynaMesh();
  ~CDynaMesh() override;
  CDynaMesh(const CDynaMesh&) = delete;
  CDynaMesh& operator=(const CDynaMesh&) = delete;

  virtual void Clear();
  // Replaces the sub-meshes, the box and the time span. A file that isn't there, counts the file can't back and indices
  // of vertices or texture coordinates it doesn't hold are fatal, naming the file.
  virtual void Load(const char* path);
  // From the end when reversed, else from the start.
  virtual void Play();
  // Moves the time by dt x speed x rate (backwards when reversed). Looping wraps it into the
  // time span; otherwise it stops at the end it reaches.
  virtual void Advance(float dt);
  virtual void Update();
  virtual void Rebuild();

  // The geometry is built by that material from then on; none keeps the triangle lists only.
  void SetMaterial(const char* name);

  void SetLoop(bool loop) { m_bLoop = loop; }
  void SetReverse(bool reverse) { m_bReverse = reverse; }
  void SetSpeed(float speed) { m_fSpeed = speed; }
  void SetRate(float rate) { m_fRate = rate; }
  bool IsPlaying() const { return m_bPlaying; }
  float GetTime() const { return m_fTime; }
  float GetStartTime() const { return m_fStart; }
  float GetEndTime() const { return m_fEnd; }
  uint32_t GetExtraWord() const { return m_nExtraWord; }
  const Vector4& GetBoxMin() const { return m_BoxMin; }
  const Vector4& GetBoxMax() const { return m_BoxMax; }
  uint32_t GetSubMeshCount() const { return static_cast<uint32_t>(m_aSubMeshes.size()); }
  SDynaSubMesh& GetSubMesh(uint32_t index) { return *m_aSubMeshes[index]; }

 private:
  void ResetBox();
  void FreeGeometry(SDynaSubMesh& subMesh);
  void BuildTriangleList(SDynaSubMesh& subMesh);

  Vector4 m_BoxMin;  // of the vertices' values as read
  Vector4 m_BoxMax;
  uint32_t m_nExtraWord = 0;
  std::vector<std::unique_ptr<SDynaSubMesh>> m_aSubMeshes;
  CShader* m_pMaterial = nullptr;
  float m_fRate = 1;
  float m_fTime = 0;
  float m_fSpeed = 1;
  float m_fStart = 0;
  float m_fEnd = 0;
  bool m_bLoop = false;
  bool m_bReverse = false;
  bool m_bPlaying = false;
};
