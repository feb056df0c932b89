#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Framework/App/ksLogo.h"
#include "Framework/App/ksLogoRenderer.h"
#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"
#include "Framework/Script/ksExposedHandle.h"
#include "Framework/Script/ksScriptTimeLimit.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/RenderStates.h"
#include "Support/InputEngine.h"
#include "Support/JpegPictures.h"
#include "Support/RenderEngine.h"
#include "Support/ScriptTestKit.h"
#include "Support/ScriptedInput.h"
#include "Support/SdlEvents.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"

using Kestrom::CLogo;
using Kestrom::CLogoRenderer;
using Kestrom::SLogoSettings;

namespace {

const SColour kRed = {255, 0, 0, 255};
const SColour kGreen = {0, 255, 0, 255};
const SColour kBlue = {0, 0, 255, 255};
const SColour kWhite = {255, 255, 255, 255};
const float kStep = 0.05f;

std::vector<uint8_t> Jpeg(const SRgbaImage& image) {
  SJpegOptions options;
  options.nQuality = kExactQuality;
  return WriteJPEG(image, options);
}

// Red above green, for pictures that must stand upright.
SRgbaImage RedOverGreen() { return SplitPicture(64, 64, 32, kRed, kGreen); }

// Four cells: red, green in the top row, blue, white below.
SRgbaImage FourCells() {
  SRgbaImage image(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const SColour& colour = y < 32 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite);
      std::copy(colour.begin(), colour.end(), image.At(x, y));
    }
  }
  return image;
}

// The pictures of these tests under "Logos/", loose.
void MountPictures(CVfsFolder& folder) {
  folder.Add("Logos/SplitEN.jpg", Jpeg(RedOverGreen()));
  folder.Add("Logos/Split.mpt", WriteMPT(RedOverGreen()));
  folder.Add("Logos/Cells.mpt", WriteMPT(FourCells()));
  folder.Add("Logos/Flat.mpt", WriteMPT(FlatPicture(16, 16, kWhite)));
  folder.Mount(false);
}

// Each colour channel within a few levels.
bool Near(uint32_t pixel, uint32_t rgb) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(int((pixel >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 3) return false;
  }
  return true;
}

// The renderer's picture, drawn alone.
CBackBufferPixels Drawn(CLogoRenderer& renderer) {
  EXPECT_TRUE(RenderBegin());
  renderer.Render();
  CBackBufferPixels pixels;
  RenderEnd();
  return pixels;
}

SLogoSettings Timing(float show, float fade, float minimum = 0.0f, bool allowCancel = false) {
  SLogoSettings settings;
  settings.m_fShowTime = show;
  settings.m_fFadeTime = fade;
  settings.m_fMinTime = minimum;
  settings.m_bAllowCancel = allowCancel;
  return settings;
}

// Alpha after each step of kStep seconds until the show is done.
std::vector<int> Alphas(CLogoRenderer& renderer) {
  std::vector<int> alphas;
  renderer.Start();
  while (!renderer.IsDone() && alphas.size() < 100) {
    renderer.Update(kStep);
    alphas.push_back(renderer.GetAlpha());
  }
  return alphas;
}

}  // namespace

TEST(LogoRenderer, FadesInHoldsAndFadesOutWithinTheShowTime) {
  RunRenderEngine([] {
    CVfsFolder folder;
    MountPictures(folder);
    CLogoRenderer renderer;
    renderer.LoadPicture("Logos/Flat", false);
    renderer.Prepare(Timing(1.0f, 0.3f));
    std::vector<int> alphas = Alphas(renderer);
    // Steps end at 0.05, 0.1, ... 1.0 s.
    EXPECT_EQ(alphas, (std::vector<int>{21,  43,  64,  85,  107, 128, 128, 128, 128, 128,
                                        128, 128, 128, 128, 107, 85,  64,  43,  21,  0}));
    EXPECT_TRUE(renderer.IsDone());
    // A step that ends just past the fade-in still shows the picture whole.
    renderer.Prepare(Timing(1.0f, 0.29f));
    EXPECT_EQ(Alphas(renderer)[5], 128);
    // Fades that overlap: the fade-out has the last word (at 0.1 s 0.3 s are left).
    renderer.Prepare(Timing(0.4f, 0.3f));
    EXPECT_EQ(Alphas(renderer), (std::vector<int>{21, 128, 107, 85, 64, 43, 21, 0}));
    // Without a fade the picture shows whole at once.
    renderer.Prepare(Timing(0.1f, 0.0f));
    EXPECT_EQ(Alphas(renderer), (std::vector<int>{128, 0}));
    renderer.ReleasePicture();
  });
}

TEST(LogoRenderer, WithoutAPictureTheShowIsDoneAtOnce) {
  CLogoRenderer renderer;
  renderer.Start();
  renderer.Update(kStep);
  EXPECT_TRUE(renderer.IsDone());
}

// Allow cancel with a min time of 0.5 s in a show of 1.0 s: a press within the min time is
// ignored; one after it starts the 0.3 s fade-out at once.
TEST(LogoRenderer, APressAfterTheMinTimeStartsTheFadeOut) {
  RunWithInput([] {
    CVfsFolder folder;
    MountPictures(folder);
    CLogoRenderer renderer;
    for (const bool button : {false, true}) {
      const auto hold = [button](bool down) {
        if (button) {
          PushMouseButton(SDL_BUTTON_LEFT, down);
        } else {
          PushKey(SDL_SCANCODE_RETURN, down);
        }
        Frames(2);  // a change shows for certain from the pass after its own
      };
      renderer.Prepare(Timing(1.0f, 0.3f, 0.5f, true));
      renderer.LoadPicture("Logos/Flat", false);
      renderer.Start();
      std::vector<int> steps;  // the 0.05 s steps at which a press is held
      for (int step = 1; !renderer.IsDone() && step < 40; ++step) {
        const bool press = step == 4 || step == 12;
        if (press) hold(true);
        renderer.Update(kStep);
        if (press) hold(false);
        if (step == 4) {
          EXPECT_NEAR(renderer.GetTimer(), 0.8f, 1e-4f) << "ignored at 0.2 s";
        }
        if (step == 12) {
          EXPECT_EQ(renderer.GetTimer(), 0.3f) << "skipped at 0.6 s";
        }
        steps.push_back(renderer.GetAlpha());
      }
      // Done 0.3 s after the press at 0.6 s, give or take the rounding of the steps.
      EXPECT_NEAR(float(steps.size()) * kStep, 0.9f, kStep * 1.01f);
      EXPECT_EQ(steps[11], 128);
      EXPECT_EQ(steps[12], 107);
      renderer.ReleasePicture();
    }
  });
}

TEST(LogoRenderer, ItsTextureManagerIsCurrentOnlyWhileAPictureIsLoaded) {
  RunRenderEngine([] {
    CVfsFolder folder;
    MountPictures(folder);
    CTextureManager* const outer = g_pTextureManager;
    CLogoRenderer renderer;
    EXPECT_EQ(g_pTextureManager, outer);
    renderer.LoadPicture("Logos/Cells", true);  // no language of its own: the bare name's MPT
    EXPECT_EQ(g_pTextureManager, &renderer.GetTextureManager());
    TextureRecord* mpt = renderer.GetTextureManager().Find("Logos/Cells.mpt");
    EXPECT_EQ(mpt, renderer.GetPicture());
    renderer.GetTextureManager().Release(mpt);
    renderer.ReleasePicture();
    EXPECT_EQ(g_pTextureManager, outer);
    EXPECT_EQ(renderer.GetTextureManager().Find("Logos/Cells.mpt"), nullptr) << "released with the show";
    renderer.LoadPicture("Logos/Split", true);
    renderer.LoadPicture("Logos/Flat", false);
    renderer.ReleasePicture();
    EXPECT_EQ(g_pTextureManager, outer) << "a second load keeps the first one's manager to give back";
  });
}

namespace {

// The main thread's processor time as the budgets read it: each reading a step further on.
double g_fWorkStep = 0.0;
double g_fWork = 0.0;
double SteppingWork() { return g_fWork += g_fWorkStep; }

}  // namespace

// A picture that takes longer to load than any picture should ends the program, and is named
// (a load's start and end are a step of processor time apart).
TEST(LogoRendererDeathTest, APictureSlowToLoadIsFatalAndNamed) {
  const auto load = [](double seconds) {
    RunRenderEngine([seconds] {
      CVfsFolder folder;
      MountPictures(folder);
      g_fWorkStep = seconds;
      Kestrom::SetScriptClocks(nullptr, SteppingWork);
      CLogoRenderer renderer;
      renderer.LoadPicture("Logos/Flat", false);
      Kestrom::SetScriptClocks(nullptr, nullptr);
      EXPECT_NE(renderer.GetPicture(), nullptr);
      renderer.ReleasePicture();
    });
  };
  load(CLogoRenderer::kLoadSeconds - 1);
  EXPECT_EXIT(load(CLogoRenderer::kLoadSeconds + 1), testing::ExitedWithCode(1),
              "ksLogoRenderer\\.cpp\\([0-9]+\\): Logos/Flat\\.mpt took " +
                  std::to_string(CLogoRenderer::kLoadSeconds + 1) + "\\.0 seconds to load, more than the " +
                  std::to_string(CLogoRenderer::kLoadSeconds) + " seconds a logo's picture may take");
}

// The background covers the screen; the picture, upright whatever its file's row order,
// fills its corners: 152 units wide at 4:3 span 57 on each side of its centre.
TEST(LogoRenderer, DrawsThePictureUprightWithinItsCornersOverTheBackground) {
  RunRenderEngine([] {
    CVfsFolder folder;
    MountPictures(folder);
    CLogoRenderer renderer;
    SLogoSettings settings = Timing(1.0f, 0.3f);
    settings.m_nBackgroundColor = 0x80000080;
    renderer.Prepare(settings);
    for (const bool localized : {true, false}) {  // "SplitEN.jpg", then "Split.mpt"
      renderer.LoadPicture("Logos/Split", localized);
      renderer.Start();
      renderer.Update(0.5f);
      ASSERT_EQ(renderer.GetAlpha(), 128);
      EXPECT_FLOAT_EQ(renderer.GetCorners()[0].x, 2048.0f - 57.0f);
      EXPECT_FLOAT_EQ(renderer.GetCorners()[2].x, 2048.0f + 57.0f);
      const CBackBufferPixels pixels = Drawn(renderer);
      const std::string what = localized ? "jpeg" : "mpt";
      for (const float x : {2000.0f, 2096.0f}) {
        EXPECT_TRUE(Near(pixels.At2D(x, 2010), 0xFF0000)) << what << std::hex << pixels.At2D(x, 2010);
        EXPECT_TRUE(Near(pixels.At2D(x, 2080), 0x00FF00)) << what << std::hex << pixels.At2D(x, 2080);
      }
      for (const auto& [x, y] : {std::pair{1984.0f, 2044.0f},
                                 {2112.0f, 2044.0f},
                                 {2048.0f, 1960.0f},
                                 {2048.0f, 2128.0f},
                                 {1796.0f, 1796.0f},
                                 {2300.0f, 2300.0f}}) {
        EXPECT_EQ(pixels.At2D(x, y) & 0xFFFFFF, 0x0000FFu) << what << " " << x << ", " << y;
      }
      renderer.ReleasePicture();
    }
  });
}

TEST(LogoRenderer, AnAnimatedPictureShowsItsCurrentFrame) {
  RunRenderEngine([] {
    CVfsFolder folder;
    MountPictures(folder);
    CLogoRenderer renderer;
    renderer.Prepare(Timing(10.0f, 0.0f));
    renderer.LoadPicture("Logos/Cells", false);
    renderer.AnimatePicture(4, 2, 2, 1.0f);
    ASSERT_NE(renderer.GetAnimation(), nullptr);
    EXPECT_TRUE(renderer.GetAnimation()->GetLoop());
    EXPECT_FLOAT_EQ(renderer.GetAnimation()->GetFramesPerSecond(), 4.0f);
    renderer.Start();
    std::vector<uint32_t> centres;
    for (int step = 0; step < 5; ++step) {
      renderer.Update(step == 0 ? 0.01f : 0.25f);
      centres.push_back(Drawn(renderer).At2D(2048, 2044) & 0xFFFFFF);
    }
    EXPECT_EQ(centres, (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFF0000}));
    renderer.ReleasePicture();
    EXPECT_EQ(renderer.GetAnimation(), nullptr);
    // A sheet without cells makes no animation.
    renderer.LoadPicture("Logos/Cells", false);
    renderer.AnimatePicture(4, 0, 2, 1.0f);
    EXPECT_EQ(renderer.GetAnimation(), nullptr);
    renderer.ReleasePicture();
  });
}

TEST(Logo, AShowRunsItsCourseAndGivesBackTheFrameTimerReset) {
  RunRenderEngine([] {
    CVfsFolder folder;
    MountPictures(folder);
    CLogo logo;
    logo.SetShowTime(0.2f);
    const uint32_t before = g_RenderStates.m_nFrameCounter;
    logo.ShowStatic("Logos/Flat", false);
    EXPECT_GT(g_RenderStates.m_nFrameCounter, before);
    EXPECT_TRUE(logo.GetRenderer().IsDone());
    EXPECT_EQ(g_pFrameTimer->GetStep(), 0.0f);
    EXPECT_EQ(logo.GetRenderer().GetPicture(), nullptr);
  });
}

TEST(Logo, AClosedWindowEndsEveryShowAtOnce) {
  RunWithInput([] {
    CVfsFolder folder;
    MountPictures(folder);
    CLogo logo;
    logo.SetShowTime(100.0f);
    CScriptedInput quit({});
    const uint32_t before = g_RenderStates.m_nFrameCounter;
    logo.ShowStatic("Logos/Flat", false);
    logo.ShowAnimated("Logos/Cells", 4, 2, 2, 1.0f, false);
    EXPECT_EQ(g_RenderStates.m_nFrameCounter, before);
  });
}

namespace {

// What each engine pump finds shown: the pictures of the candidates the logo's texture
// manager holds.
CLogo* g_pWatched = nullptr;
std::vector<std::string> g_Shown;
const char* const kCandidates[] = {"Content\\Shots\\a.jpg", "Content\\Shots\\B.jpg", "Content\\Shots\\c.jpg",
                                   "Logos/Flat.mpt", "Logos/Cells.mpt"};

void NoteShown() {
  CTextureManager& textures = g_pWatched->GetRenderer().GetTextureManager();
  for (const char* name : kCandidates) {
    if (TextureRecord* found = textures.Find(name)) {
      textures.Release(found);
      g_Shown.push_back(name);
    }
  }
}

// Watches the logo's shows for one test.
class CShowWatch {
 public:
  explicit CShowWatch(CLogo& logo) {
    g_pWatched = &logo;
    g_Shown.clear();
    SetPumpHook(NoteShown);
  }
  ~CShowWatch() {
    SetPumpHook(nullptr);
    g_pWatched = nullptr;
  }
  std::vector<std::string> Sorted() const {
    std::vector<std::string> shown = g_Shown;
    std::sort(shown.begin(), shown.end());
    return shown;
  }
};

}  // namespace

// Shown in loose files below the working directory, whatever the mode: every ".jpg" file,
// in any letter case, and nothing else; the mode and root come back.
TEST(Logo, ShowFromDirShowsEveryJpegOfTheFolderAndKeepsTheFileSystemAsItWas) {
  RunRenderEngine([] {
    for (const bool packed : {false, true}) {
      CVfsFolder folder;
      folder.Add("Shots/a.jpg", Jpeg(FlatPicture(16, 16, kRed)));
      folder.Add("Shots/B.JPG", Jpeg(FlatPicture(16, 16, kGreen)));
      folder.Add("Shots/c.mpt", WriteMPT(FlatPicture(16, 16, kBlue)));
      folder.Add("Shots/notes.txt", "not a picture");
      folder.Add("Empty/notes.txt", "not a picture");
      if (packed) folder.Pack();
      folder.Mount(packed);
      const std::string root = CVFS::Get()->GetRootDirectory();
      CLogo logo;
      logo.SetShowTime(0.0f);
      const CShowWatch watch(logo);
      for (const char* directory : {"Content/Empty", "Content/Missing", "Content\\Shots"}) {
        logo.ShowFromDir(directory);
        EXPECT_EQ(CVFS::IsArchiveMode(), packed) << directory;
        EXPECT_EQ(CVFS::Get()->GetRootDirectory(), root) << directory;
      }
      EXPECT_EQ(watch.Sorted(), (std::vector<std::string>{"Content\\Shots\\B.jpg", "Content\\Shots\\a.jpg"}));
    }
  });
}

// No picture of a folder follows once the start-up of the script that shows them is asked to
// stop (here: once one has shown).
TEST(Logo, ShowFromDirEndsBetweenPicturesOnceItsStartUpStops) {
  RunRenderEngine([] {
    CVfsFolder folder;
    for (const char* name : {"a.jpg", "B.jpg", "c.jpg"})
      folder.Add(std::string("Shots/") + name, Jpeg(FlatPicture(16, 16, kRed)));
    folder.Mount(false);
    TestSupport::CScriptTestKit scripts;
    CLogo logo;
    logo.SetShowTime(0.1f);
    Kestrom::SetExposedField("Logo", logo);
    {
      const CShowWatch watch(logo);
      const Kestrom::CScriptStartupTime startup([] { return !g_Shown.empty(); });
      EXPECT_EQ(scripts.Run("system.Logo:ShowFromDir('Content\\\\Shots')"), "");
      EXPECT_EQ(std::set<std::string>(g_Shown.begin(), g_Shown.end()).size(), 1u) << "pictures shown";
    }
    Kestrom::ClearExposedField("Logo");
  });
}

// Nor once the application quits: no picture of the folder is even read (here each would end
// the program).
TEST(LogoDeathTest, ShowFromDirReadsNoPictureOnceTheApplicationQuits) {
  EXPECT_EXIT(
      {
        RunRenderEngine([] {
          CVfsFolder folder;
          for (const char* name : {"a.jpg", "b.jpg"}) folder.Add(std::string("Broken/") + name, "not a picture");
          folder.Mount(false);
          CLogo logo;
          EnginePostQuit();
          logo.ShowFromDir("Content\\Broken");
        });
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST(Logo, ScriptsShowPicturesThroughTheLogo) {
  RunRenderEngine([] {
    CVfsFolder folder;
    MountPictures(folder);
    TestSupport::CScriptTestKit scripts;
    CLogo logo;
    Kestrom::SetExposedField("Logo", logo);
    const CShowWatch watch(logo);
    EXPECT_EQ(scripts.Run("system.Logo:SetShowTime(0)\n"
                          "system.Logo:ShowStatic('Logos/Flat', false)\n"
                          "system.Logo:ShowAnimated('Logos/Cells', 4, 2, 2, 1.5, false)\n"
                          "system.Logo:ShowFromDir('Content/Nothing')"),
              "");
    EXPECT_EQ(g_Shown, (std::vector<std::string>{"Logos/Flat.mpt", "Logos/Cells.mpt"}));
    Kestrom::ClearExposedField("Logo");
  });
}
