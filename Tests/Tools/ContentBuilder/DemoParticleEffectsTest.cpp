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

// What each file of the content's effects holds: whether its effects loop (the devices' run
// round and round while they cook; the others play once), what each of its effects draws with
// (its texture's cells, and "swirl" where it follows the swirl's path), and how far it may
// reach, in the units of the interface's camera (384 pixels of a 768-pixel screen to a unit):
// the largest half size of a particle's quad, the farthest a particle is drawn from the
// emitter in the screen's plane and toward or away from the camera, and the most screen the
// particles cover at once (the area of their quads by their opacity). The kitchen's effects
// (the devices' and the stars over collected money) play beside faces, devices and plates:
// each particle at most 38 pixels across, all of them together covering at most a 66-pixel
// square. The stars of the HUD and the shop and the bursts of a won day stay within half a unit
// (192 pixels) of where they play; a burst of the won day's firework is a quarter unit across
// its shell, which it lights up wholly, so that it shows.
struct SEffectFile {
  const char* file;
  bool looping;
  std::vector<std::string> looks;
  float halfSize, reach, depth, cover;
};
// clang-format off
const SEffectFile kEffectFiles[] = {
    {"Stars.xml",          false, {"1"},           0.05f, 0.35f, 0.001f, 0.03f},
    {"GrillSmoke.xml",     true,  {"1"},           0.05f, 0.35f, 0.001f, 0.03f},
    {"FryerSteam.xml",     true,  {"1"},           0.05f, 0.35f, 0.001f, 0.03f},
    {"StoveSteam.xml",     true,  {"1"},           0.05f, 0.35f, 0.001f, 0.03f},
    {"CoffeeSteam.xml",    true,  {"1"},           0.05f, 0.35f, 0.001f, 0.03f},
    {"OvenSmoke.xml",      true,  {"1"},           0.05f, 0.35f, 0.001f, 0.03f},
    {"PanSizzle.xml",      true,  {"8"},           0.05f, 0.35f, 0.001f, 0.03f},
    {"GriddleSizzle.xml",  true,  {"8"},           0.05f, 0.35f, 0.001f, 0.03f},
    {"WinePour.xml",       true,  {"1"},           0.05f, 0.35f, 0.001f, 0.03f},
    {"HudStar.xml",        false, {"1", "1"},      0.08f, 0.5f,  0.001f, 0.1f},
    {"LevelCompleted.xml", false, {"8", "1 swirl", "1"}, 0.24f, 0.24f, 0.05f, 0.5f},
};
// clang-format on

// The rows of the files in the content's effect folder, by name: a file there without a row,
// or a row whose file is not there, fails the test.
std::vector<const SEffectFile*> EffectFilesInContent() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(PANNATO_SOURCE_DIR "/Content/Effects")) {
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  }
  std::vector<const SEffectFile*> rows;
  for (const std::string& name : names) {
    const auto row = std::ranges::find(kEffectFiles, name, &SEffectFile::file);
    if (row == std::end(kEffectFiles)) {
      ADD_FAILURE() << "Content/Effects/" << name << " has no row here";
    } else {
      rows.push_back(&*row);
    }
  }
  for (const SEffectFile& row : kEffectFiles) {
    if (!names.count(row.file)) ADD_FAILURE() << row.file << " is missing from Content/Effects";
  }
  return rows;
}

// The effect files as they stand in the content, the builder's textures and paths.
void AddEffectContent(CVfsFolder& folder, const std::vector<const SEffectFile*>& files) {
  for (const SEffectFile* row : files) {
    const char* name = row->file;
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
  ASSERT_EQ(files.size(), 4u);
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
  // Sixteen rays, one of them straight right, each with its head short of the edge.
  const STextureImage burst = Decode(files[3]);
  EXPECT_EQ(burst.nWidth, 128);
  EXPECT_EQ(AlphaAt(burst, 64, 64), 255);
  EXPECT_GT(AlphaAt(burst, 64 + 52, 64), 240);      // a ray's head
  EXPECT_LT(AlphaAt(burst, 64 + 52, 64 + 10), 60);  // between two rays, only the glow
  EXPECT_EQ(AlphaAt(burst, 0, 0), 0);
}

// The effect files read as the effect resource reads them, loose and packed, with the
// builder's textures: each effect spawns and draws from its textures.
TEST(DemoParticleEffects, EveryEffectLoadsWithItsTexturesAndSpawns) {
  const std::vector<const SEffectFile*> files = EffectFilesInContent();
  CVfsFolder folder;
  AddEffectContent(folder, files);
  folder.Pack();
  for (bool archive : {false, true}) {
    folder.Mount(archive);
    InEffectSystem([archive, &files](CEffectSystem& system) {
      for (const SEffectFile* row : files) {
        const char* name = row->file;
        std::vector<std::string> looks;
        for (CEffectDesc* desc : system.ReadFile((std::string("Effects/") + name).c_str())) {
          CEffectGroup& group = system.Create(*desc);
          EXPECT_EQ(group.IsAlive(), row->looping) << name << ": a loop lives from the start";
          group.Play();
          for (int frame = 0; frame < 10; ++frame) system.Manager().UpdateAll(1.0f / 60);
          const SParticleData* shared = system.Shared(*desc);
          ASSERT_NE(shared, nullptr) << name;
          EXPECT_NE(shared->m_pTexture, nullptr) << name;
          EXPECT_GT(shared->m_nListedCount, 0) << name;
          EXPECT_GT(system.CountAlive(*desc), 0) << name;
          looks.push_back(std::to_string(shared->m_pAtlas->GetCellCount()) + (shared->m_pSpline ? " swirl" : ""));
        }
        EXPECT_EQ(looks, row->looks) << name << (archive ? ", packed" : ", loose");
      }
    });
  }
}

// Each effect played from the origin for three seconds at 60 frames a second keeps within its
// reach at every frame.
TEST(DemoParticleEffects, EveryEffectKeepsWithinItsReach) {
  const std::vector<const SEffectFile*> files = EffectFilesInContent();
  CVfsFolder folder;
  AddEffectContent(folder, files);
  folder.Mount(false);
  InEffectSystem([&files](CEffectSystem& system) {
    for (const SEffectFile* limits : files) {
      std::vector<CEffectDesc*> effects = system.ReadFile((std::string("Effects/") + limits->file).c_str());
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
      EXPECT_LE(halfSize, limits->halfSize) << limits->file;
      EXPECT_LE(reach, limits->reach) << limits->file;
      EXPECT_LE(depth, limits->depth) << limits->file;
      EXPECT_LE(cover, limits->cover) << limits->file;
    }
  });
}

// A burst of the won day's celebration starts at the latest 1.3 s into the 2 s the closing sign
// takes: played once, it is over within 0.6 s, before the day's statistics come.
TEST(DemoParticleEffects, TheCelebrationsBurstIsOverBeforeTheDaysFigures) {
  const float kBurstLasts = 0.6f;
  CVfsFolder folder;
  AddEffectContent(folder, {&*std::ranges::find(kEffectFiles, std::string("LevelCompleted.xml"), &SEffectFile::file)});
  folder.Mount(false);
  InEffectSystem([kBurstLasts](CEffectSystem& system) {
    std::vector<CEffectGroup*> bursts;
    for (CEffectDesc* desc : system.ReadFile("Effects/LevelCompleted.xml")) bursts.push_back(&system.Create(*desc));
    for (CEffectGroup* burst : bursts) burst->Play();
    const int frames = int(std::ceil(kBurstLasts * 60));
    for (int frame = 0; frame < frames; ++frame) {
      system.Manager().UpdateAll(1.0f / 60);
      if (frame == 0) {
        for (CEffectGroup* burst : bursts) EXPECT_TRUE(burst->IsAlive()) << "frame 1";
      }
    }
    for (size_t i = 0; i < bursts.size(); ++i) EXPECT_FALSE(bursts[i]->IsAlive()) << "effect " << i;
  });
}
