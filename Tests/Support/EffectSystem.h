#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Fulcra/Math/Vector3.h"
#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Fulcra/World/CEffectManager.h"
#include "Fulcra/World/CViewCamera.h"

class CEffectInstance;
class CSpline;
class CVfsFolder;
class CElemStandartEmiter;
struct SParticleData;

// The effect system as the effect loader sets it up (the shared particle data map, the
// manager and the library), with effect files read as the effect resource reads them: the
// descriptions are taken out of the library and kept here.
class CEffectSystem {
 public:
  CEffectSystem();
  ~CEffectSystem();
  CEffectSystem(const CEffectSystem&) = delete;
  CEffectSystem& operator=(const CEffectSystem&) = delete;

  // The effects of an XML text or of a file read through the file system, in file order.
  std::vector<CEffectDesc*> Read(const std::string& xml);
  std::vector<CEffectDesc*> ReadFile(const char* path);
  // The text's first effect.
  CEffectDesc& ReadOne(const std::string& xml);
  // Creates the description's instance, as the framework's creation routine does: its
  // elements in a new group.
  CEffectGroup& Create(CEffectDesc& desc);

  CEffectManager& Manager() { return *m_pManager; }
  CEffectInstance* Instance(const CEffectDesc& desc) const;
  CElemStandartEmiter* Emitter(const CEffectDesc& desc) const;
  SParticleData* Shared(const CEffectDesc& desc) const;
  // The effect's particles that are alive.
  int CountAlive(const CEffectDesc& desc) const;

 private:
  std::unique_ptr<CEffectManager> m_pManager;
  std::vector<std::unique_ptr<CEffectDesc>> m_aDescs;
  std::vector<std::unique_ptr<CEffectGroup>> m_aGroups;
};

// Pieces of effect files: parameters of each type, sections, and a whole file of one effect.
std::string IntParam(const char* key, int value);
std::string FloatParam(const char* key, float value);
std::string TextParam(const char* key, const std::string& text);
std::string Section(const char* name, int kind, const std::string& params);
std::string EffectFile(const std::string& sections, const char* name = "Test");

// An emitter section that moves its particles (the three position time lines), with a
// particle count, births a second, life time range and more parameters.
std::string MovingEmitter(int count, float birthRate, float lifeTime, const std::string& more = "");
// A material with a texture of that name.
std::string TexturedMaterial(const char* texture, const std::string& more = "");
// A size whose curves change nothing: particles are width by height (half sizes).
std::string FlatSize(float width, float height);

// Loads a path file of one open path through the points, written into the folder, which is
// mounted loose.
void LoadSpline(CSpline& spline, CVfsFolder& folder, const char* path, const std::vector<std::array<float, 3>>& points);

// The camera effects are tested under, current while it lives: orthographic, 10 units wide
// and high, 10 units in front of the origin looking along y with z up, so that x runs right
// and z up on the screen. The device layer's matrices start from their defaults.
class CEffectTestCamera : public CViewCamera {
 public:
  CEffectTestCamera();
  ~CEffectTestCamera() override;
};

struct TextureRecord;

// A texture manager for the test's life, as the engine's, with one-texel textures made
// under the names the material loads (the particle texture directory and the name).
class CEffectTextures {
 public:
  CEffectTextures();
  ~CEffectTextures();
  CEffectTextures(const CEffectTextures&) = delete;
  CEffectTextures& operator=(const CEffectTextures&) = delete;

  // Texels of B, G, R, A bytes packed as A8R8G8B8, the top row first, in a column of one
  // texel's width; the texture keeps one reference here.
  TextureRecord* Add(const char* name, const std::vector<uint32_t>& column);

 private:
  std::vector<TextureRecord*> m_aTextures;
};
