/*
 * Builds the effect system that tests drive and owns what it produces. The constructor creates the
 * shared particle data, the manager and the library in that order, and the destructor tears them
 * down. Read parses effect XML into the library, moves each description out into this object and
 * empties the library. Create then builds an instance and its element group from a description.
 * Free helpers compose the XML text piece by piece. Companion classes set a current orthographic
 * camera and a global texture manager for the test's life.
 */
#include "Support/EffectSystem.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <optional>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/XmlText.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/World/CEffectInstance.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Fulcra/World/CSpline.h"
#include "Fulcra/World/EffectLibrary.h"
#include "Fulcra/World/SParticleData.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/SplineWriter.h"

CEffectSystem::CEffectSystem() {
  CreateParticleData();
  m_pManager = std::make_unique<CEffectManager>();
  CreateEffectLibrary();
}

CEffectSystem::~CEffectSystem() {
  // Groups go first, then the manager, then the particle data and library. The static particle
  // texture directory and emitter splines are reset last, so the next test does not inherit them.
  m_aGroups.clear();
  m_pManager.reset();
  DestroyParticleData();
  DestroyEffectLibrary();
  CEffectManager::SetParticleTextureDirectory("");
  CEffectManager::SetEmitterSplines(nullptr, nullptr);
}

std::vector<CEffectDesc*> CEffectSystem::Read(const std::string& xml) {
  TiXmlDocument document;
  // A parse failure is only reported; loading still runs on whatever the document holds.
  EXPECT_EQ(ParseXmlText(document, reinterpret_cast<const uint8_t*>(xml.data()), xml.size(), "effects"),
            EXmlParse::Parsed)
      << document.ErrorDesc() << " in\n"
      << xml;
  LoadEffectLibrary(document, "effects");
  std::vector<CEffectDesc*> descs;
  for (uint32_t i = 0; i < GetEffectLibraryCount(); ++i) {
    // Each library entry's description is taken into ownership here. The entries are then cleared,
    // so the next Read takes only its own text's effects.
    m_aDescs.emplace_back(GetEffectLibraryEntry(i)->m_pDesc);
    descs.push_back(m_aDescs.back().get());
  }
  ClearEffectLibraryEntries();
  return descs;
}

std::vector<CEffectDesc*> CEffectSystem::ReadFile(const char* path) {
  const std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(path, EContentKind::Document);
  EXPECT_TRUE(bytes) << path;
  return bytes ? Read(std::string(bytes->begin(), bytes->end())) : std::vector<CEffectDesc*>();
}

CEffectDesc& CEffectSystem::ReadOne(const std::string& xml) {
  const std::vector<CEffectDesc*> descs = Read(xml);
  EXPECT_FALSE(descs.empty());
  return *descs.front();
}

CEffectGroup& CEffectSystem::Create(CEffectDesc& desc) {
  m_pManager->CreateEffect(desc);
  // The group's number is its index among the groups made so far: the third Create gives group 2.
  m_aGroups.push_back(std::make_unique<CEffectGroup>(static_cast<uint32_t>(m_aGroups.size())));
  CEffectGroup& group = *m_aGroups.back();
  for (uint32_t i = 0; i < m_pManager->GetElementCount(desc.m_nId); ++i)
    group.m_aElements.push_back(m_pManager->GetElement(desc.m_nId, i));
  return group;
}

// Null when the manager has no instance for the description's id, for example before Create.
CEffectInstance* CEffectSystem::Instance(const CEffectDesc& desc) const { return m_pManager->FindInstance(desc.m_nId); }

CElemStandartEmiter* CEffectSystem::Emitter(const CEffectDesc& desc) const {
  CEffectInstance* instance = Instance(desc);
  return instance ? instance->m_pEmitter : nullptr;
}

SParticleData* CEffectSystem::Shared(const CEffectDesc& desc) const { return GetParticleData(desc.m_nId); }

int CEffectSystem::CountAlive(const CEffectDesc& desc) const {
  int alive = 0;
  if (CElemStandartEmiter* emitter = Emitter(desc)) {
    // Counts pool slots flagged alive. With no instance or no emitter the result is zero.
    for (const SParticle& particle : emitter->m_aPool) alive += particle.m_bAlive;
  }
  return alive;
}

std::string IntParam(const char* key, int value) {
  return "<" + std::string(key) + " iValue=\"" + std::to_string(value) + "\"/>";
}

std::string FloatParam(const char* key, float value) {
  char text[64];
  // Nine significant digits bring any float back exactly when read. 0.1f is written as
  // 0.100000001.
  snprintf(text, sizeof(text), "%.9g", value);
  return "<" + std::string(key) + " fValue=\"" + text + "\"/>";
}

std::string TextParam(const char* key, const std::string& text) {
  return "<" + std::string(key) + " tValue=\"" + text + "\"/>";
}

std::string Section(const char* name, int kind, const std::string& params) {
  return "<" + std::string(name) + " ModifierId=\"" + std::to_string(kind) + "\">" + params + "</" + name + ">";
}

std::string EffectFile(const std::string& sections, const char* name) {
  return std::string("<Effects Version=\"0.01\"><Effect name=\"") + name + "\">" + sections + "</Effect></Effects>";
}

std::string MovingEmitter(int count, float birthRate, float lifeTime, const std::string& more) {
  // LifeTime and LifeTime_to are given the same value, so every particle lives exactly that long.
  return Section("StandartEmiter", 0,
                 IntParam("ParticleCount", count) + FloatParam("BirthRate", birthRate) +
                     FloatParam("LifeTime", lifeTime) + FloatParam("LifeTime_to", lifeTime) +
                     TextParam("posx_TimeLine", "0|0;1|0") + TextParam("posy_TimeLine", "0|0;1|0") +
                     TextParam("posz_TimeLine", "0|0;1|0") + more);
}

std::string TexturedMaterial(const char* texture, const std::string& more) {
  return Section("StandardMaterial", 2, TextParam("Texture", texture) + more);
}

std::string FlatSize(float width, float height) {
  return Section("StandardSize", 4,
                 FloatParam("width", width) + FloatParam("height", height) + TextParam("width_TimeLine", "0|0;1|0") +
                     TextParam("height_TimeLine", "0|0;1|0"));
}

void LoadSpline(CSpline& spline, CVfsFolder& folder, const char* path,
                const std::vector<std::array<float, 3>>& points) {
  SSplineFile file;
  file.name = "Test";
  file.paths = {{false, points}};
  // Mounted loose (not packed) so that spline.Load can find the file at once by its path.
  folder.AddAndMount(path, WriteSPL(file), false);
  spline.Load(path);
}

CEffectTestCamera::CEffectTestCamera() : CViewCamera(1, 100) {
  MatrixDefaults();
  m_bOrthographic = true;
  m_fWidth = m_fHeight = 10;
  LookAt({0, -10, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0});
  // Becomes the current camera on construction, and the destructor clears it. Only one test camera
  // should live at a time.
  SetCurrentCamera(this);
}

CEffectTestCamera::~CEffectTestCamera() { SetCurrentCamera(nullptr); }

CEffectTextures::CEffectTextures() { g_pTextureManager = new CTextureManager(""); }

CEffectTextures::~CEffectTextures() {
  // Each added texture is released before the manager it came from is deleted. The global is then
  // set back to null.
  for (TextureRecord* texture : m_aTextures) g_pTextureManager->Release(texture);
  delete g_pTextureManager;
  g_pTextureManager = nullptr;
}

TextureRecord* CEffectTextures::Add(const char* name, const std::vector<uint32_t>& column) {
  // The directory and name are joined with no separator, so the directory must end with its own,
  // as in "Particles/" + "spark.png".
  const std::string path = std::string(CEffectManager::GetParticleTextureDirectory()) + name;
  // The column's length is the texture's height at a width of one: four entries make a 1 by 4
  // texture.
  const auto height = static_cast<int32_t>(column.size());
  m_aTextures.push_back(g_pTextureManager->CreateFromPixels(path.c_str(), 1, height,
                                                            reinterpret_cast<const uint8_t*>(column.data()), true));
  return m_aTextures.back();
}
