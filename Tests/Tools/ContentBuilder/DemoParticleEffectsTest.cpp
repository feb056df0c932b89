#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/TextureFiles.h"
#include "Fulcra/World/CEffectInstance.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Fulcra/World/CSpline.h"
#include "Fulcra/World/SParticle.h"
#include "Fulcra/World/SParticleData.h"
#include "Support/EffectSystem.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/DemoParticleTextures.h"
#include "Tools/ContentBuilder/Writers/DemoSplines.h"

namespace {

STextureImage Decode(const SArchiveFile& file) {
  std::optional<STextureImage> image = DecodeMPT(file.m_aData.data(), file.m_aData.size(), file.m_szPath.c_str());
  EXPECT_TRUE(image) << file.m_szPath;
  return image ? *image : STextureImage();
}

uint8_t AlphaAt(const STextureImage& image, int x, int y) {
  return image.pixels[(size_t(y) * image.nWidth + x) * 4 + 3];
}

const char* const kEffectFiles[] = {"Stars.xml",       "HudStar.xml",   "LevelCompleted.xml",
                                    "StoveSteam.xml",  "PanSizzle.xml", "GriddleSizzle.xml",
                                    "CoffeeSteam.xml", "OvenSmoke.xml", "WinePour.xml"};
// The devices' effects run round and round while they cook; the others play once.
const std::set<std::string> kLoopingEffectFiles = {"StoveSteam.xml",  "PanSizzle.xml", "GriddleSizzle.xml",
                                                   "CoffeeSteam.xml", "OvenSmoke.xml", "WinePour.xml"};

// The effect files as they stand in the content, the builder's textures and paths.
void AddEffectContent(CVfsFolder& folder, const std::vector<const char*>& files) {
  for (const char* name : files) {
    const std::vector<uint8_t> bytes =
        CVFS::ReadWholeFile(std::string(PANNATO_SOURCE_DIR "/Content/Effects/").append(name).c_str(), -1);
    folder.Add(std::string("Effects/") + name, std::string(bytes.begin(), bytes.end()));
  }
  for (const SArchiveFile& file : MakeDemoParticleTextures()) folder.Add(file.m_szPath, file.m_aData);
  for (const SArchiveFile& file : MakeDemoSplines()) folder.Add(file.m_szPath, file.m_aData);
}

// An effect system over the mounted content, with a texture manager, the swirl's path handed
// down to every effect, as the effect resource does for those that ask for it.
void InEffectSystem(const std::function<void(CEffectSystem& system)>& use) {
  g_pTextureManager = new CTextureManager("");
  {
    CSpline swirl;
    swirl.Load("Effects/Splines/DemoSwirl.spl");
    CEffectSystem system;
    CEffectManager::SetEmitterSplines(&swirl, nullptr);
    CEffectManager::SetParticleTextureDirectory("Effects\\Textures\\");
    use(system);
  }
  delete g_pTextureManager;
  g_pTextureManager = nullptr;
}

}  // namespace

TEST(DemoParticleTextures, ShapesStandOnTransparentTexels) {
  const std::vector<SArchiveFile> files = MakeDemoParticleTextures();
  ASSERT_EQ(files.size(), 3u);
  const STextureImage star = Decode(files[0]);
  EXPECT_EQ(star.nWidth, 64);
  EXPECT_EQ(AlphaAt(star, 32, 32), 255);
  EXPECT_EQ(AlphaAt(star, 32, 3), 255);  // the top point
  EXPECT_EQ(AlphaAt(star, 0, 0), 0);
  EXPECT_EQ(AlphaAt(star, 32, 60), 0);  // the notch below
  const STextureImage dot = Decode(files[1]);
  EXPECT_GT(AlphaAt(dot, 16, 16), 240);
  EXPECT_EQ(AlphaAt(dot, 0, 0), 0);
  // Eight cells of 32 texels, each with its own spark: the last one's rays reach furthest.
  const STextureImage sparks = Decode(files[2]);
  EXPECT_EQ(sparks.nWidth, 128);
  EXPECT_EQ(sparks.nHeight, 64);
  for (int cell = 0; cell < 8; ++cell) {
    const int left = cell % 4 * 32, top = cell / 4 * 32;
    EXPECT_EQ(AlphaAt(sparks, left + 16, top + 16), 255) << cell;
    EXPECT_EQ(AlphaAt(sparks, left, top), 0) << cell;
  }
  EXPECT_EQ(AlphaAt(sparks, 16, 1), 0);               // the first cell's upward ray ends early
  EXPECT_GT(AlphaAt(sparks, 96 + 24, 32 + 24), 128);  // the last cell's diagonal ray reaches far out
}

// The effect files read as the effect resource reads them, loose and packed, with the
// builder's textures: each effect spawns and draws from its textures.
TEST(DemoParticleEffects, EveryEffectLoadsWithItsTexturesAndSpawns) {
  CVfsFolder folder;
  AddEffectContent(folder, std::vector<const char*>(std::begin(kEffectFiles), std::end(kEffectFiles)));
  folder.Pack();
  for (bool archive : {false, true}) {
    folder.Mount(archive);
    InEffectSystem([archive](CEffectSystem& system) {
      std::vector<std::string> names;
      for (const char* name : kEffectFiles) {
        for (CEffectDesc* desc : system.ReadFile((std::string("Effects/") + name).c_str())) {
          CEffectGroup& group = system.Create(*desc);
          EXPECT_EQ(group.IsAlive(), kLoopingEffectFiles.count(name) == 1) << name << ": a loop lives from the start";
          group.Play();
          for (int frame = 0; frame < 10; ++frame) system.Manager().UpdateAll(1.0f / 60);
          const SParticleData* shared = system.Shared(*desc);
          ASSERT_NE(shared, nullptr) << name;
          EXPECT_NE(shared->m_pTexture, nullptr) << name;
          EXPECT_GT(shared->m_nListedCount, 0) << name;
          EXPECT_GT(system.CountAlive(*desc), 0) << name;
          names.push_back(std::to_string(shared->m_pAtlas->GetCellCount()) + (shared->m_pSpline ? " swirl" : ""));
        }
      }
      // Stars, the star and its dots, the sparks with their eight cells and the swirl; the
      // devices' steam, spatters (sparks) and smoke.
      EXPECT_EQ(names, (std::vector<std::string>{"1", "1", "1", "8", "1 swirl", "1", "8", "8", "1", "1", "1"}))
          << (archive ? "packed" : "loose");
    });
  }
}

// How far an effect may reach, in the units of the interface's camera (384 pixels of a
// 768-pixel screen to a unit): the largest half size of a particle's quad, the farthest a
// particle is drawn from the emitter in the screen's plane and toward or away from the camera,
// and the most screen the particles cover at once (the area of their quads by their opacity).
// The kitchen's effects (the devices' and the stars over collected money) play beside faces,
// devices and plates: each particle at most 38 pixels across, all of them together covering at
// most a 66-pixel square. The interface's effects (a HUD star, the end of a won day) stay
// within half a unit (192 pixels) of where they play.
struct SEffectReach {
  const char* file;
  float halfSize, reach, depth, cover;
};
// clang-format off
const SEffectReach kEffectReaches[] = {
    {"Stars.xml",          0.05f, 0.35f, 0.001f, 0.03f},
    {"GrillSmoke.xml",     0.05f, 0.35f, 0.001f, 0.03f},
    {"FryerSteam.xml",     0.05f, 0.35f, 0.001f, 0.03f},
    {"StoveSteam.xml",     0.05f, 0.35f, 0.001f, 0.03f},
    {"CoffeeSteam.xml",    0.05f, 0.35f, 0.001f, 0.03f},
    {"OvenSmoke.xml",      0.05f, 0.35f, 0.001f, 0.03f},
    {"PanSizzle.xml",      0.05f, 0.35f, 0.001f, 0.03f},
    {"GriddleSizzle.xml",  0.05f, 0.35f, 0.001f, 0.03f},
    {"WinePour.xml",       0.05f, 0.35f, 0.001f, 0.03f},
    {"HudStar.xml",        0.08f, 0.5f,  0.001f, 0.1f},
    {"LevelCompleted.xml", 0.08f, 0.5f,  0.2f,   0.1f},
};
// clang-format on

// Each effect played from the origin for three seconds at 60 frames a second keeps within its
// reach at every frame.
TEST(DemoParticleEffects, EveryEffectKeepsWithinItsReach) {
  CVfsFolder folder;
  std::vector<const char*> files;
  for (const SEffectReach& limits : kEffectReaches) files.push_back(limits.file);
  AddEffectContent(folder, files);
  folder.Mount(false);
  InEffectSystem([](CEffectSystem& system) {
    for (const SEffectReach& limits : kEffectReaches) {
      std::vector<CEffectDesc*> effects = system.ReadFile((std::string("Effects/") + limits.file).c_str());
      std::vector<const SParticleData*> shared;
      for (CEffectDesc* desc : effects) {
        system.Create(*desc).Play();
        shared.push_back(system.Shared(*desc));
      }
      float halfSize = 0, reach = 0, depth = 0, cover = 0;
      for (int frame = 0; frame < 180; ++frame) {
        system.Manager().UpdateAll(1.0f / 60);
        float covered = 0;
        for (const SParticleData* data : shared) {
          for (int32_t i = 0; i < data->m_nListedCount; ++i) {
            const SParticle& particle = data->m_pParticles[data->m_pIndices[i]];
            if (!particle.m_bAlive || particle.m_nAlpha == 0) continue;
            const Vector3 place = particle.m_Position + particle.m_SpeedOffset;
            halfSize = std::max({halfSize, particle.m_fWidth, particle.m_fHeight});
            reach = std::max(reach, std::hypot(place.x, place.y));
            depth = std::max(depth, std::fabs(place.z));
            covered += 4 * particle.m_fWidth * particle.m_fHeight * float(particle.m_nAlpha) / 255;
          }
        }
        cover = std::max(cover, covered);
      }
      EXPECT_LE(halfSize, limits.halfSize) << limits.file;
      EXPECT_LE(reach, limits.reach) << limits.file;
      EXPECT_LE(depth, limits.depth) << limits.file;
      EXPECT_LE(cover, limits.cover) << limits.file;
    }
  });
}
