/*
 * Draws the loading picture frame by frame on the loading thread, using textures and screen
 * positions prepared earlier on the main thread. LoadTextures loads the tile, background, title,
 * dot and optional kitchen place. It moves the camera to the menu view when the camera is nearer
 * than that view, then projects the background's corners and keeps the aspect, so Draw needs no
 * camera. Draw sleeps, advances the clocks with Tick, then paints the tile, the place, the
 * background and title, and the dots, each over the ones before. The kitchen to picture is static
 * state that SetKitchen sets before a loading screen starts.
 */
#include "Src/Gui/PN_LoadingScreen.h"

#include <cmath>
#include <iterator>
#include <type_traits>
#include <numbers>

#include "Framework/Resources/ksLanguages.h"
#include "Framework/Resources/ResourceTypes/ksContentRoot.h"
#include "Framework/Scene/ksSprite2DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Gui/PN_GuiNodes.h"

namespace Pannato {

namespace {

const char* const kLoadingFolder = "Art/GUI/System/Loading/Textures";
const char* const kTileFolder = "Art/CommonObjects/Bacground/Textures";
// Draw sleeps this long on every frame, which paces the loading thread.
const float kFrameSleep = 0.019f;
const float kMenuEyeZ = 2.405f;
const float kCameraSetZ = 2.4f;
const float kTitleBaseHalfWidth = 80.0f;
const float kTileRepeats = 7.0f;
const float kDotSize = 10.0f;
// The colour given to every corner of the background and title quads.
const uint8_t kWhite = 128;

// The loading picture's corners on the plane z = 0 under the menu camera.
const Vector3 kBackgroundCorners[] = {{-0.3287550f, 0.1793500f, 0, 0},
                                      {1.7983351f, 0.1793500f, 0, 0},
                                      {1.7983351f, -0.9993900f, 0, 0},
                                      {-0.3287550f, -0.9993900f, 0, 0}};

// The kitchen's own pictures are numbered from 1, as the kitchens' layouts are.
CStr KitchenFile(const char* stem, int32_t kitchen) { return CStr::Format("%s_%d.mpt", stem, kitchen + 1); }

}  // namespace

// Stays -1 until SetKitchen picks a kitchen, so the first loading screens picture none.
int32_t CLoadingScreen::s_nKitchen = -1;

void CLoadingScreen::SetKitchen(int32_t kitchen) {
  // Example: 2 stays 2, while 5 or -3 become -1.
  s_nKitchen = kitchen >= 0 && kitchen < kKitchenCount ? kitchen : -1;
}

CLoadingScreen::CLoadingScreen() : m_fLastTime(GetTimeSeconds()) {}

CLoadingScreen::~CLoadingScreen() {
  // The thread draws with the sprite: it stops before the sprite goes.
  Stop();
  delete m_pDotSprite;
}

CStr CLoadingScreen::TitleFile(int32_t language) {
  const char* pictures = Kestrom::LanguageAt(language).m_szPictures;
  // The picture code of the language row, spelled small, names the title file.
  return CStr(Kestrom::SpellPictureCode(pictures, Kestrom::ESpelling::kSmall).c_str()) + ".mpt";
}

void CLoadingScreen::LoadTextures() {
  m_pDotSprite = new Kestrom::CSprite2DNode("loading dots");
  m_pDotSprite->m_bAspectCorrection = 0;
  // The directory is put back after each: a leftover would send the state's own texture
  // loads into the loading folder.
  auto load = [this](const char* folder, const char* file) {
    Kestrom::CDirectoryScope directory(g_pTextureManager->m_szBaseDirectory, folder);
    return AddResource(file);
  };
  // With kitchen 2 the pictures are "Background_3.mpt" and "Kitchen_3.mpt". Without a kitchen the
  // plain background is used and the place stays null, which DrawPlace skips.
  const bool kitchen = s_nKitchen >= 0;
  m_pBackground = load(kLoadingFolder, kitchen ? KitchenFile("Background", s_nKitchen).GetText() : "Background.mpt");
  m_pPlace = kitchen ? load(kLoadingFolder, KitchenFile("Kitchen", s_nKitchen).GetText()) : nullptr;
  m_pTile = load(kTileFolder, "background_tile.mpt");
  m_pDot = load(kLoadingFolder, "Dot.mpt");
  m_pTitle = load(kLoadingFolder, TitleFile(g_nLanguageIndex).GetText());

  if (CViewCamera* camera = GetCurrentCamera()) {
    // Only a camera still nearer than the set height is moved; a camera already at that height or
    // farther is left as it is.
    if (camera->GetEye().z < kCameraSetZ) {
      camera->LookAt({0, 0, kMenuEyeZ, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
      camera->SetNearFar(0.01f, 1000.0f);
      camera->Apply();
    }
    // Without a current camera the aspect keeps its 4/3 default.
    m_fAspect = camera->GetAspect();
  }
  static_assert(std::size(kBackgroundCorners) == std::extent_v<decltype(m_aCorners)>);
  // The corners are projected once here, with the camera just set, because Draw may not read the
  // camera.
  for (size_t i = 0; i < std::size(kBackgroundCorners); ++i) {
    Vector4 screen = {};
    ProjectToScreen(kBackgroundCorners[i], &screen);
    m_aCorners[i] = {screen.x, screen.y};
  }
  // The title narrows as the aspect grows: 80 / (4/3) = 60 units on either side of kTitleX.
  m_fTitleHalfWidth = kTitleBaseHalfWidth / m_fAspect;
}

void CLoadingScreen::Tick(float now) {
  // A clock that goes back counts as 0, and a stall of 2 s counts as only 0.1 s. The last time is
  // still taken in both cases, so the next step starts from now.
  float step = now - m_fLastTime;
  if (step <= 0.0f) step = 0.0f;
  if (step > kMaxStep) step = kMaxStep;
  m_fLastTime = now;
  m_fElapsed += step;
  // Half the step is added, which gives one cycle per 2 s. Example: phase 0.95 plus a step of 0.1
  // gives 1.0, which wraps to 0.
  m_fPhase = std::fmod(m_fPhase + 0.5f * step, 1.0f);
  if (m_fPhase < 0.0f) m_fPhase += 1.0f;
}

void CLoadingScreen::Draw() {
  SleepSeconds(kFrameSleep);
  Tick(GetTimeSeconds());
  ClearScreen();
  // With culling and depth off, the flat quads draw whatever their winding, and they overlap by
  // drawing order alone.
  CullOff();
  DepthWriteOff();
  DepthTestOff();
  DrawTile();
  DrawPlace();
  DrawPictures();
  DrawDots();
}

void CLoadingScreen::DrawTile() const {
  // Both texture corners move by the same phase, so the tile scrolls diagonally. The horizontal
  // range spans 7 times the aspect, against 7 vertically.
  DrawTiledScreen(m_pTile, m_fPhase, m_fPhase, m_fPhase + kTileRepeats * m_fAspect, m_fPhase + kTileRepeats);
}

void CLoadingScreen::DrawPlace() const {
  if (m_pPlace) DrawTiledScreen(m_pPlace, 0.0f, 0.0f, 1.0f, 1.0f);
}

void CLoadingScreen::DrawPictures() const {
  TriBatch2D_Begin(m_pBackground);
  // The corners are kept as top-left, top-right, bottom-right, bottom-left. They are passed as
  // top-left, bottom-left, bottom-right, top-right, the same order as the title quad below.
  TriBatch2D_AddQuad(kWhite, kWhite, kWhite, kWhite, m_aCorners[0], m_aCorners[3], m_aCorners[2], m_aCorners[1]);
  TriBatch2D_End();
  const float left = kTitleX - m_fTitleHalfWidth, right = kTitleX + m_fTitleHalfWidth;
  const float top = kTitleY - kTitleHalfHeight, bottom = kTitleY + kTitleHalfHeight;
  TriBatch2D_Begin(m_pTitle);
  TriBatch2D_AddQuad(kWhite, kWhite, kWhite, kWhite, {left, top}, {left, bottom}, {right, bottom}, {right, top});
  TriBatch2D_End();
}

void CLoadingScreen::DrawDots() {
  const float angle = 2.0f * std::numbers::pi_v<float> * m_fPhase;
  // Offsets of π, π/2 and 0 set the pulses of the three dots a quarter cycle apart.
  const float offsets[3] = {std::numbers::pi_v<float>, std::numbers::pi_v<float> / 2, 0.0f};
  const float right = kTitleX + m_fTitleHalfWidth;
  Kestrom::CSpriteData& sprite = m_pDotSprite->GetSpriteData();
  sprite.SetTexture(m_pDot);
  for (int i = 0; i < 3; ++i) {
    // The size swings between 8.5 and 11.5.
    const float size = kDotSize * (1.0f + 0.15f * std::sin(angle + offsets[i]));
    // The virtual screen's units are wider than tall by the aspect over 1.
    sprite.SetSize(size / m_fAspect, size);
    // The single sprite is moved and rendered three times, at 5, 15 and 25 units right of the
    // title's right edge.
    m_pDotSprite->m_fX = right + 5.0f + 10.0f * float(i);
    m_pDotSprite->m_fY = kTitleY + 0.25f * kTitleHalfHeight;
    m_pDotSprite->Render();
  }
}

}  // namespace Pannato
