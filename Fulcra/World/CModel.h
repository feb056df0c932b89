#pragma once

// The shared, read-only form of one 3D model: a tree of named nodes and the meshes built by
// their materials, each with the nodes its vertices are skinned to. Models are read from
// ".bmo" files, or from the asset cache when it holds the model, and shared through the
// model library; instances animate and draw them. Main thread only.

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Math/Vector4.h"
#include "Fulcra/World/NodePose.h"

class CShader;
struct SShaderGeometry;
struct SModelChunk;

struct SModelSphere {
  Vector4 m_Centre;  // w unused
  float m_fRadius;
};

struct SModelNode {
  // Scratch for the animators: every instance update resets and rewrites it.
  SNodePose m_Pose;
  CStr m_szName;
  SModelNode* m_pParent = nullptr;  // none for a top-level node
  std::vector<SModelSphere> m_aSpheres;
  Vector4 m_Pivot;  // the node's origin in model space, w 0
};

struct SModelMesh {
  CShader* m_pMaterial = nullptr;  // one reference held
  SShaderGeometry* m_pGeometry = nullptr;
  std::vector<uint32_t> m_anBones;  // node indices, ascending: the draw's bone slots in order
};

// A BMO file as read, before its chunks become meshes.
struct SModelFile {
  Vector4 m_BoxMin;
  Vector4 m_BoxMax;
  std::vector<SModelNode> m_aNodes;  // parents point into this array: move it, never copy it
  std::vector<SModelChunk> m_aChunks;

  SModelFile();
  SModelFile(SModelFile&&) noexcept;
  ~SModelFile();
};

class CModel {
 public:
  static const uint16_t kNewestVersion = 0x204;

  // Loads the model from the cache entry of the key, else from the file at the path; what
  // can't be loaded is fatal.
  CModel(const char* key, const char* path);
  // Frees the meshes' geometry and releases their materials.
  ~CModel();
  CModel(const CModel&) = delete;
  CModel& operator=(const CModel&) = delete;

  // A whole BMO file (the path only names it in messages). Counts that the rest of the file
  // can't hold, a broken node tree and bones that are no nodes are fatal.
  static SModelFile ReadFile(const char* path);

  const char* GetKey() const { return m_szKey.GetText(); }

  int32_t m_nRefCount = 1;
  Vector4 m_BoxMin;                  // +3.4028235e38 until a vertex widens it
  Vector4 m_BoxMax;                  // -3.4028235e38 likewise
  std::vector<SModelNode> m_aNodes;  // depth first, parents before children
  std::vector<SModelMesh> m_aMeshes;

 private:
  void LoadFile(const char* path);
  void LoadCached();
  void BuildMeshes(std::vector<SModelChunk>& chunks, const char* path);

  CStr m_szKey;
  CContentCharge m_Charge;  // the nodes and the geometry, read from a file
};
