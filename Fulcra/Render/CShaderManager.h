#pragma once

// The registry of the renderers of 3D surfaces: the shader types by name with their
// factories, the materials loaded from ".mat" files (shared by reference count), and the
// render collection, the materials and draw items queued for the frame, drawn grouped by
// material.

#include <cstdint>

#include "Fulcra/Core/CGrowArray.h"
#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStringHashMap.h"
#include "Fulcra/Render/CShader.h"

class CParser;
struct SModelVertex;
struct SNodeTransform;

// Builds a material of one type from its name and its ".mat" body (reader none: there is no
// body) with the file's format version.
using ShaderFactory = CShader* (*)(const char* name, CParser* reader, float version);

struct SShaderType {
  char m_szName[256];
  ShaderFactory m_pfnFactory;
};

// Materials of the source type are built as the replacement type; a pair without a source
// replaces every type.
struct SShaderSubstitution {
  char* m_szSource;
  char* m_szReplacement;
};

// The common header of a ".mat" file: the word "MAT" (anything else is fatal), the format
// version, a quoted description and the shader type name.
void ReadMaterialHeader(CParser& reader, const char* path, char (&typeName)[256], float& version);

class CShaderManager : public CMemWatch {
 public:
  static const uint32_t kMaterialBucketCount = 23;
  static const uint32_t kTypeBucketCount = 10;
  static const uint32_t kOrderKeyCount = 16;

  // Becomes the manager the engine uses and registers the built-in types.
  CShaderManager();
  // Deletes the materials still loaded.
  ~CShaderManager() override;
  CShaderManager(const CShaderManager&) = delete;
  CShaderManager& operator=(const CShaderManager&) = delete;

  static CShaderManager* Get() { return s_pInstance; }

  // The built-in types; chosen by whether the device has pixel shaders 2.0. A name already
  // registered keeps its factory.
  void RegisterShaderTypes();
  bool RegisterShaderType(const char* name, ShaderFactory factory);

  // The material of that name, loaded from "<base directory><name>.mat" the first time; a
  // missing file or an unknown type gives "Default" (whose own absence is fatal). Never none.
  CShader* LoadMaterial(const char* name);
  // One reference less; the last one deletes the material.
  void ReleaseMaterial(CShader* shader);

  // A type name forces every material loaded afterwards to that type; none ends it.
  void SetShaderOverride(const char* typeName);
  void AddShaderSubstitution(const char* sourceType, const char* replacementType);
  // A name loaded in place of every material (none: each its own).
  void SetForcedMaterial(const char* name);
  // The override state as text that loaders append to their cache keys.
  void MakeMaterialKey(char (&key)[512]) const;

  // Fatal when a collection is still waiting to be drawn.
  void CollectionInit();
  // The item stays the caller's and must live until the collection is drawn.
  void Queue(CShader* shader, SShaderGeometry* item);
  // The most recently linked material first, each material's items the last queued first.
  void RenderCollection();
  // Materials by their order key, 0 first; materials of one key in the order first queued.
  void RenderSortedCollection();

  char m_szBaseDirectory[256];
  bool m_bDirectoryInId = false;
  CStringHashMap<CShader, SHashOwnedPolymorphic> m_Materials;
  CStringHashMap<SShaderType, SHashOwnedObject> m_Types;
  CGrowArray<SShaderSubstitution> m_Substitutions;
  char* m_szForcedMaterial = nullptr;
  CShader* m_pCollection = nullptr;

 private:
  CShader* Load(const char* name, bool forced);
  CShader* LoadDefaultInstead(const char* name);
  CShader* BuildFromCache(const char* name, const char* id);
  CShader* BuildFromFile(const char* name, const char* id, const char* path);
  CShader* Build(const char* name, const char* id, const char* typeName, CParser* reader, float version);
  void MakeMaterialId(const char* name, char (&id)[256]) const;
  bool HasOverrideOnly() const;
  const char* Substitute(const char* typeName) const;
  void ClearSubstitutions();

  static inline CShaderManager* s_pInstance = nullptr;
};

// The vertex the model and scene readers start from before a file's values: position 0,
// normal (0, 0, 1), weights 1, bone slots 0, 1, 2, 3, white, texture coordinates 0.
void InitMaterialDefaults(SModelVertex& vertex);
// Position 0, scale 1, rotation zero.
void InitNodeTransform(SNodeTransform& transform);
