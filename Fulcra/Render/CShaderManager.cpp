/*
 * Loads materials by name from an asset-cache entry or a ".mat" file, builds them with the factory
 * registered for their type, and shares each one through a dictionary keyed by material id,
 * counting references. A forced material, a type override or per-type substitutions change what
 * gets loaded, and MakeMaterialKey sums them up. A name outside the content folders, a file that
 * won't open or an unknown type falls back to "Default". Queue links geometries under their
 * material between CollectionInit and a render call.
 */
#include "Fulcra/Render/CShaderManager.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/Core/CParser.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CShader_EnvSkinDX.h"
#include "Fulcra/Render/CShader_Texture1DX.h"
#include "Fulcra/Render/CShader_Texture1Fixed_DX.h"
#include "Fulcra/Render/CShader_Texture1ProjDX.h"
#include "Fulcra/Render/CShader_Texture1SkinDX.h"
#include "Fulcra/Render/CShader_Texture1SkinFixed_Dx.h"
#include "Fulcra/Core/ContentName.h"
#include "Fulcra/Render/MakeTextureId.h"
#include "Fulcra/Render/ModelVertex.h"
#include "Fulcra/World/NodeTransform.h"

namespace {

const uint32_t kSubstitutionGrowStep = 4;
const uint32_t kSubstitutionRoom = 8;

// A material of the class, with the class's shadow or wrap flag when it takes one.
template <class TShader, bool... kFlag>
CShader* Make(const char* name, CParser* reader, float version) {
  // kFlag is empty for the classes made without a flag, which then get three arguments; otherwise
  // its one bool is passed fourth.
  return new TShader(name, reader, version, kFlag...);
}

struct SBuiltInType {
  const char* m_szName;
  ShaderFactory m_pfnFactory;
  ShaderFactory m_pfnLowShaderFactory;  // none: not registered without pixel shaders 2.0
};

// Several names may share one factory, and a name is registered with its low factory instead when
// g_Display.m_bLowShaders is set.
const SBuiltInType kBuiltInTypes[] = {
    {"Texture1", Make<CShader_Texture1DX, false>, Make<CShader_Texture1Fixed_DX>},
    {"TotalClip", Make<CShader_Texture1DX, false>, Make<CShader_Texture1Fixed_DX>},
    {"ShadowTexture1", Make<CShader_Texture1DX, true>, Make<CShader_Texture1Fixed_DX>},
    {"Texture1Skin", Make<CShader_Texture1SkinDX, false>, Make<CShader_Texture1SkinFixed_Dx>},
    {"Texture1SkinLarge", Make<CShader_Texture1SkinDX, false>, Make<CShader_Texture1SkinFixed_Dx>},
    {"Texture1SkinSoft", Make<CShader_Texture1SkinDX, false>, Make<CShader_Texture1SkinFixed_Dx>},
    {"Texture1SpecularSkin", Make<CShader_Texture1SkinDX, false>, Make<CShader_Texture1SkinFixed_Dx>},
    {"ShadowTexture1Skin", Make<CShader_Texture1SkinDX, true>, nullptr},
    {"EnvMapSkin", Make<CShader_EnvSkinDX, false>, nullptr},
    {"ShadowEnvMapSkin", Make<CShader_EnvSkinDX, true>, nullptr},
    {"TexProj", Make<CShader_Texture1ProjDX, false>, nullptr},
    {"TexProjWrap", Make<CShader_Texture1ProjDX, true>, nullptr},
};

// "Default", or a name ending in "$Default", letter case aside.
bool IsDefaultName(const char* name) {
  // "default" and "Props$Default" match; "MyDefault" fails because the character before the last
  // seven isn't '$'.
  const size_t length = strlen(name);
  const size_t kLength = 7;
  if (length < kLength || strcasecmp(name + length - kLength, "Default") != 0) return false;
  return length == kLength || name[length - kLength - 1] == '$';
}

// Null stays null; the copies are freed with free by the code that clears substitutions and the
// forced name.
char* CopyText(const char* text) { return text ? strdup(text) : nullptr; }

}  // namespace

void ReadMaterialHeader(CParser& reader, const char* path, char (&typeName)[256], float& version) {
  // The first word must be MAT or the program ends; the quoted field after the version is skipped.
  if (strcmp(reader.ReadWord(), "MAT") != 0) FATAL("%s not a MAT file", path);
  version = strtof(reader.ReadWord(), nullptr);
  reader.ReadQuoted();
  SCharBuf(typeName).Format("%s", reader.ReadWord());
}

CShaderManager::CShaderManager()
    : m_szBaseDirectory{},
      m_Materials(kMaterialBucketCount),
      m_Types(kTypeBucketCount),
      m_Substitutions(kSubstitutionGrowStep) {
  m_Substitutions.Reserve(kSubstitutionRoom);
  s_pInstance = this;
  // Which factories are registered depends on g_Display.m_bLowShaders at construction time.
  RegisterShaderTypes();
}

CShaderManager::~CShaderManager() {
  ClearSubstitutions();
  free(m_szForcedMaterial);
  if (s_pInstance == this) s_pInstance = nullptr;
}

void CShaderManager::RegisterShaderTypes() {
  for (const SBuiltInType& type : kBuiltInTypes) {
    const ShaderFactory factory = g_Display.m_bLowShaders ? type.m_pfnLowShaderFactory : type.m_pfnFactory;
    if (factory) RegisterShaderType(type.m_szName, factory);
  }
}

bool CShaderManager::RegisterShaderType(const char* name, ShaderFactory factory) {
  // The first registration of a name stays; a repeat returns false and changes nothing.
  if (m_Types.FindValue(name)) return false;
  SShaderType* type = new SShaderType{{}, factory};
  SCharBuf(type->m_szName).Format("%s", name);
  m_Types.Insert(name, type);
  return true;
}

CShader* CShaderManager::LoadMaterial(const char* name) { return Load(name, true); }

CShader* CShaderManager::Load(const char* requested, bool forced) {
  // LoadDefaultInstead passes false, so the forced material never replaces the Default fallback.
  const char* name = forced && m_szForcedMaterial ? m_szForcedMaterial : requested;
  char path[512];
  SCharBuf(path).Format("%s%s.mat", m_szBaseDirectory, name);
  char id[256];
  MakeMaterialId(name, id);
  // A material already built under the same id is shared: its count goes up and nothing is read.
  if (CShader* shader = m_Materials.FindValue(id)) {
    ++shader->m_nRefCount;
    return shader;
  }
  // A name that would leave the content folders is no file of ours.
  CShader* shader = nullptr;
  if (IsContentRelativeName(name)) {
    CAssetCacheEntry cache(path);
    shader = cache.HasEntry() ? BuildFromCache(name, id) : BuildFromFile(name, id, path);
  }
  return shader ? shader : LoadDefaultInstead(name);
}

// The cache entry names the type and holds no body; its type is taken as it stands.
CShader* CShaderManager::BuildFromCache(const char* name, const char* id) {
  char typeName[256];
  // Factories built from the cache get a null reader and version 0.
  CAssetCache::Get()->ReadString(typeName, sizeof(typeName));
  return Build(name, id, typeName, nullptr, 0.0f);
}

CShader* CShaderManager::BuildFromFile(const char* name, const char* id, const char* path) {
  CParser reader;
  reader.Open(path);
  if (reader.HasFailed()) return nullptr;
  char typeName[256];
  float version = 0.0f;
  ReadMaterialHeader(reader, path, typeName, version);
  return Build(name, id, Substitute(typeName), &reader, version);
}

// A material of a registered type, entered in the dictionary; none for an unknown type.
CShader* CShaderManager::Build(const char* name, const char* id, const char* typeName, CParser* reader, float version) {
  const SShaderType* type = m_Types.FindValue(typeName);
  if (!type) return nullptr;
  CShader* shader = type->m_pfnFactory(name, reader, version);
  shader->SetTypeName(type->m_szName);
  m_Materials.Insert(id, shader);
  return shader;
}

// "Default" itself missing, or of a type that isn't registered, would only lead back here.
CShader* CShaderManager::LoadDefaultInstead(const char* name) {
  // Trace: a missing "rock" loads "Default" here; if that fails too, the nested call sees a
  // default name and ends the program.
  if (IsDefaultName(name)) FATAL("Default.mat not found!");
  const bool directoryInId = m_bDirectoryInId;
  // The directory flag is off only while Default's id is made, and is put back so later ids are
  // unaffected.
  m_bDirectoryInId = false;
  CShader* shader = Load("Default", false);
  m_bDirectoryInId = directoryInId;
  return shader;
}

void CShaderManager::MakeMaterialId(const char* name, char (&id)[256]) const {
  MakeTextureId(id, sizeof(id), name, m_szBaseDirectory, m_bDirectoryInId);
  if (!HasOverrideOnly()) return;
  // With an override alone, the id gets ":" and the override's type, so "rock" under override
  // Texture1 ends in ":Texture1" and is a separate entry from "rock" without it.
  SCharBuf buffer(id);
  buffer.Append(":");
  buffer.Append(m_Substitutions[0].m_szReplacement);
}

bool CShaderManager::HasOverrideOnly() const {
  // An override is stored as the only entry, with no source type.
  return m_Substitutions.GetCount() == 1 && !m_Substitutions[0].m_szSource;
}

const char* CShaderManager::Substitute(const char* typeName) const {
  // An entry 0 without a source overrides every type; otherwise the first entry whose source
  // matches, letter case aside, wins, and an unmatched type is returned unchanged.
  if (m_Substitutions.GetCount() > 0 && !m_Substitutions[0].m_szSource) return m_Substitutions[0].m_szReplacement;
  for (const SShaderSubstitution& substitution : m_Substitutions) {
    if (substitution.m_szSource && strcasecmp(substitution.m_szSource, typeName) == 0) {
      return substitution.m_szReplacement;
    }
  }
  return typeName;
}

void CShaderManager::ReleaseMaterial(CShader* shader) {
  // At zero the material leaves the dictionary, so the next Load of its id builds it anew.
  if (--shader->m_nRefCount == 0) m_Materials.RemoveValue(shader);
}

void CShaderManager::SetShaderOverride(const char* typeName) {
  ClearSubstitutions();
  if (typeName) m_Substitutions.Add({nullptr, CopyText(typeName)});
}

void CShaderManager::AddShaderSubstitution(const char* sourceType, const char* replacementType) {
  // Appended after earlier ones, so an earlier entry for the same source type wins in Substitute.
  m_Substitutions.Add({CopyText(sourceType), CopyText(replacementType)});
}

void CShaderManager::SetForcedMaterial(const char* name) {
  free(m_szForcedMaterial);
  m_szForcedMaterial = CopyText(name);
}

void CShaderManager::ClearSubstitutions() {
  for (SShaderSubstitution& substitution : m_Substitutions) {
    free(substitution.m_szSource);
    free(substitution.m_szReplacement);
  }
  m_Substitutions.Clear();
}

void CShaderManager::MakeMaterialKey(char (&key)[512]) const {
  // Forced "Gray" with substitutions A to B and C to D gives "|m:Gray|s:A-B|s:C-D"; with only an
  // override Texture1 it gives "|m:Gray|s:Texture1".
  key[0] = '\0';
  char part[512];
  if (m_szForcedMaterial) StrAppend512(key, SCharBuf(part).Format("|m:%s", m_szForcedMaterial));
  if (HasOverrideOnly()) {
    StrAppend512(key, SCharBuf(part).Format("|s:%s", m_Substitutions[0].m_szReplacement));
    return;
  }
  for (const SShaderSubstitution& substitution : m_Substitutions) {
    const char* source = substitution.m_szSource ? substitution.m_szSource : "";
    StrAppend512(key, SCharBuf(part).Format("|s:%s-%s", source, substitution.m_szReplacement));
  }
}

void CShaderManager::CollectionInit() {
  if (m_pCollection) FATAL("RenderCollection/RenderSortedCollection was not called after CollectionInit");
}

void CShaderManager::Queue(CShader* shader, SShaderGeometry* item) {
  // A material joins the front of the collection list when its queue is empty, which DrawQueued
  // leaves true after each draw.
  if (!shader->m_pQueue) {
    shader->m_pNextInCollection = m_pCollection;
    m_pCollection = shader;
  }
  item->m_pNextQueued = shader->m_pQueue;
  shader->m_pQueue = item;
}

namespace {

// A material that doesn't serve the active pass draws nothing in it: its queue is emptied, so
// that the next collection links it afresh.
void DrawQueued(CShader* shader) {
  const bool draws = shader->IsForCurrentPass();
  if (draws) shader->Render();
  while (SShaderGeometry* item = shader->m_pQueue) {
    shader->m_pQueue = item->m_pNextQueued;
    item->m_pNextQueued = nullptr;
    if (draws) shader->DrawGeometry(item);
  }
  if (draws) shader->EndRender();
}

}  // namespace

void CShaderManager::RenderCollection() {
  CShader* shader = m_pCollection;
  // Detaching first leaves the manager ready for the next CollectionInit; materials draw in list
  // order, the one that joined last first.
  m_pCollection = nullptr;
  while (shader) {
    CShader* next = shader->m_pNextInCollection;
    shader->m_pNextInCollection = nullptr;
    DrawQueued(shader);
    shader = next;
  }
}

void CShaderManager::RenderSortedCollection() {
  CShader* buckets[kOrderKeyCount] = {};
  for (CShader* shader = m_pCollection; shader;) {
    CShader* next = shader->m_pNextInCollection;
    // A key beyond the last bucket is drawn with the last bucket.
    CShader*& bucket = buckets[std::min(shader->m_nOrderKey, kOrderKeyCount - 1)];
    // Pushing onto the bucket's front reverses list order: from list A, B, C (A joined last), a
    // shared bucket draws C, B, A, the order in which they joined.
    shader->m_pNextInCollection = bucket;
    bucket = shader;
    shader = next;
  }
  m_pCollection = nullptr;
  for (CShader* bucket : buckets) {
    while (CShader* shader = bucket) {
      bucket = shader->m_pNextInCollection;
      shader->m_pNextInCollection = nullptr;
      DrawQueued(shader);
    }
  }
}

void InitMaterialDefaults(SModelVertex& vertex) {
  vertex = {};
  // Defaults: normal (0, 0, 1), every weight 1, bone slots 0 to 3 holding 0 to 3, color
  // 0xFFFFFFFF, everything else zero.
  vertex.m_Normal.Set(0, 0, 1);
  for (float& weight : vertex.m_afWeights) weight = 1.0f;
  for (uint8_t slot = 0; slot < 4; ++slot) vertex.m_anBones[slot] = slot;
  vertex.m_nColor = 0xFFFFFFFF;
}

void InitNodeTransform(SNodeTransform& transform) {
  // Zero position and rotation and unit scale, each with 0 in the fourth component.
  transform.m_Position = {0, 0, 0, 0};
  transform.m_Scale = {1, 1, 1, 0};
  transform.m_Rotation = {0, 0, 0, 0};
}
