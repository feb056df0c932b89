/*
 * Loads and shows one logo picture at a time. The picture is searched for under localized and
 * plain names, loaded either as a JPEG through the renderer's own decoder or through the
 * renderer's own texture manager, which is made current for the duration. RunShow then loops
 * pumping the engine: Update runs a countdown timer from the show time that drives the fades and
 * the optional skip, and Render draws the background and a textured quad. ReleasePicture undoes
 * the load and puts the previous texture manager back.
 */
#include "Framework/App/ksLogoRenderer.h"

#include <algorithm>
#include <cmath>

#include "Framework/App/ksBusyIndicator.h"
#include "Framework/App/ksKeyPredicates.h"
#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"
#include "Framework/Resources/ksJpegTexture.h"
#include "Framework/Resources/ksLanguages.h"
#include "Framework/Script/ksScriptTimeLimit.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Input/KeyPredicates.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderStates.h"

namespace Kestrom {

namespace {

// Only tests whether the file opens; the file is closed at once, and without a file system nothing
// opens.
bool Opens(const CStr& path) {
  CVFS* vfs = CVFS::Get();
  SVFSFile* file = vfs ? vfs->Open(path.GetText(), EContentKind::Picture) : nullptr;
  if (!file) return false;
  vfs->Close(file);
  return true;
}

// The first form of a bare name that the texture manager reads, or the bare name.
CStr TextureManagerForm(const char* name) {
  // Tried in this order; the first that opens wins.
  for (const char* extension : {".dctz", ".mpt", ".bmp"}) {
    const CStr path = CStr(name) + extension;
    if (Opens(path)) return path;
  }
  return name;
}

}  // namespace

CLogoRenderer::CLogoRenderer() = default;

CLogoRenderer::~CLogoRenderer() { ReleasePicture(); }

CLogoRenderer::SPicture CLogoRenderer::FindLocalizedPicture(const char* name, bool localized) {
  const SLanguage& language = LanguageAt(g_nLanguageIndex);
  const CStr region = localized ? language.m_szRegion : "";
  const CStr spoken = localized ? language.m_szPictures : "";
  // The extension is the outer loop: the region code and then the language code are both tried for
  // ".jpg" before any ".bmp". Without localized both codes are empty, so each extension is tried
  // twice under the same path.
  for (const char* extension : {"jpg", "bmp", "mpt"}) {
    for (const CStr& code : {region, spoken}) {
      const CStr path = CStr(name) + code + "." + extension;
      if (Opens(path)) return {path, CStr(extension) == "jpg"};
    }
  }
  return {name, false};
}

void CLogoRenderer::Prepare(const SLogoSettings& settings) {
  // Return and the left button both skip; the flush makes keys held from before not count as a
  // press.
  m_Input.SetActionPredicate(kReturnAction, IsReturnPressed);
  m_Input.SetActionPredicate(kButtonAction, IsLeftButtonPressed);
  m_Input.Flush();
  m_Settings = settings;
}

void CLogoRenderer::LoadPicture(const char* name, bool localized) {
  // Any earlier picture goes first, so calling LoadPicture twice leaks nothing.
  DropPicture();
  // The manager is swapped only when it is not already current, so a second load before
  // ReleasePicture keeps the manager saved the first time.
  if (g_pTextureManager != &m_Textures) {
    m_pPreviousTextures = g_pTextureManager;
    g_pTextureManager = &m_Textures;
  }
  // Alive for the whole load, so the load counts as show time rather than the script's time.
  const CScriptShowTime showing;
  const double start = GetScriptWorkTime();
  const SPicture picture = FindLocalizedPicture(name, localized);
  // Found in no form, the name is given to the texture manager in its own extensions, or bare when
  // none of those opens.
  const CStr path = picture.m_szPath == name ? TextureManagerForm(name) : picture.m_szPath;
  if (picture.m_bJpeg) {
    m_pJpeg = std::make_unique<CJpegTexture>(path.GetText(), &m_Decoder);
    m_pPicture = m_pJpeg->GetTexture();
    if (!m_pPicture) m_pPicture = m_pJpeg->GetTexture();
  } else {
    m_pPicture = m_Textures.Load(path.GetText());
  }
  const double took = GetScriptWorkTime() - start;
  // Measured in the main thread's processor time between the two readings, not wall time.
  if (took > kLoadSeconds) {
    FATAL("%s took %.1f seconds to load, more than the %d seconds a logo's picture may take", path.GetText(), took,
          kLoadSeconds);
  }
}

void CLogoRenderer::AnimatePicture(int32_t frameCount, int32_t rows, int32_t columns, float duration) {
  // No picture, or a sheet with fewer than one row or column, leaves no animation; the picture
  // then shows whole.
  if (!m_pPicture || rows < 1 || columns < 1) return;
  m_pAnimation.reset(CTextureAnimation::Create(frameCount, m_pPicture, rows, columns));
  m_pAnimation->SetLoop(true);
  m_pAnimation->SetDuration(duration);
}

void CLogoRenderer::ReleasePicture() {
  DropPicture();
  m_Input.ClearAction(kReturnAction);
  m_Input.ClearAction(kButtonAction);
  // Restored only when the renderer's own manager is still current; the saved pointer is cleared
  // either way.
  if (g_pTextureManager == &m_Textures) g_pTextureManager = m_pPreviousTextures;
  m_pPreviousTextures = nullptr;
}

void CLogoRenderer::DropPicture() {
  m_pAnimation.reset();
  // A JPEG picture belongs to the JPEG texture, which releases it, and the decoder is reset for
  // the next picture; any other picture goes back to the renderer's texture manager.
  if (m_pJpeg) {
    m_pJpeg->ReleaseTexture();
    m_pJpeg.reset();
    m_Decoder.Reset();
  } else if (m_pPicture) {
    m_Textures.Release(m_pPicture);
  }
  m_pPicture = nullptr;
}

void CLogoRenderer::RunShow() {
  const CScriptShowTime showTime;
  Start();
  // The frame timer is reset before and after the loop, so neither the picture's load nor the show
  // itself shows up as one long step.
  g_pFrameTimer->Reset();
  // Ends when the engine stops, when the script's show time is over, or when Update marks the
  // picture done.
  while (EngineUpdate() && !showTime.IsOver()) {
    Update(g_pFrameTimer->GetStep());
    if (m_bDone) break;
    if (RenderBegin()) {
      Render();
      RenderEnd();
    }
  }
  g_pFrameTimer->Reset();
}

// The width is divided by the display's aspect, so that the picture keeps its proportions.
void CLogoRenderer::Start() {
  // Example: a width of 152 at an aspect of 2 gives a half-width of 38.
  const float halfWidth = m_Settings.m_Size.x / 2 / DisplayAspect(), halfHeight = m_Settings.m_Size.y / 2;
  const Vector2& centre = m_Settings.m_Pos;
  m_aCorners[0] = {centre.x - halfWidth, centre.y + halfHeight};
  m_aCorners[1] = {centre.x - halfWidth, centre.y - halfHeight};
  m_aCorners[2] = {centre.x + halfWidth, centre.y - halfHeight};
  m_aCorners[3] = {centre.x + halfWidth, centre.y + halfHeight};
  // The timer counts down from the show time to 0.
  m_fTimer = m_Settings.m_fShowTime;
  m_bDone = false;
  if (m_pAnimation) m_pAnimation->Play();
}

// The show time includes both fades: the picture is fully shown from the fade time to the
// show time less the fade time, even when no step ends right on the fade's end. Where the
// fades overlap, the fade-out has the last word.
void CLogoRenderer::Update(float dt) {
  m_Input.Update(dt);
  if (m_pAnimation) {
    m_pAnimation->Update(dt);
    // A loop that stops is started again, so the animation runs for the whole show.
    if (!m_pAnimation->IsPlaying()) m_pAnimation->Play();
  }
  m_fTimer -= dt;
  const SLogoSettings& s = m_Settings;
  // True once at least the minimum time has elapsed since the start.
  const bool minTimePassed = m_fTimer <= s.m_fShowTime - s.m_fMinTime;
  // A skip only counts before the fade-out has begun; it jumps the timer to the fade time, so the
  // fade-out then runs in full.
  if (s.m_bAllowCancel && s.m_fFadeTime <= m_fTimer && minTimePassed && m_Input.AnyActionPressed()) {
    m_fTimer = s.m_fFadeTime;
  }
  const float shown = s.m_fShowTime - m_fTimer;
  m_nAlpha = 128;
  // With show 1.0 and fade 0.3: at timer 0.85, shown is 0.15 and alpha 64; at 0.5 the alpha is
  // 128; at 0.15 the fade-out gives 64 again.
  if (shown <= s.m_fFadeTime) m_nAlpha = FadeAlpha(shown);
  if (m_fTimer <= s.m_fFadeTime) m_nAlpha = FadeAlpha(m_fTimer);
  // A missing picture ends the show after its first update.
  m_bDone = m_fTimer <= 0.0f || !m_pPicture;
}

uint8_t CLogoRenderer::FadeAlpha(float time) const {
  // A zero fade time gives full opacity for any positive time and 0 otherwise.
  const float share = m_Settings.m_fFadeTime > 0.0f ? time / m_Settings.m_fFadeTime : (time > 0.0f ? 1.0f : 0.0f);
  // Also catches a NaN share, which fails every comparison.
  if (!(share > 0.0f)) return 0;
  // The share is capped at 1 and rounded to the nearest step of 0..128.
  return static_cast<uint8_t>(std::lround(std::min(share, 1.0f) * 128.0f));
}

void CLogoRenderer::Render() {
  BlendOn();
  BlendAlpha();
  DepthTestOff();
  DepthWriteOff();
  CullOff();
  DrawBackground();
  DrawPicture();
}

void CLogoRenderer::DrawBackground() const {
  const uint32_t colour = m_Settings.m_nBackgroundColor;
  // The colour is A8R8G8B8: red from bits 16, green from 8, blue from 0 and alpha from 24.
  const auto channel = [colour](int shift) { return static_cast<uint8_t>(colour >> shift); };
  TriBatch2D_Begin(nullptr);
  TriBatch2D_AddQuadFlat(channel(16), channel(8), channel(0), channel(24), {1792, 1792}, {1792, 2304}, {2304, 2304},
                         {2304, 1792});
  TriBatch2D_End();
}

// Corners 0..3 are the picture's bottom left, top left, top right and bottom right. Frames
// count v upwards, as in a JPEG picture, which is decoded bottom row first; the texture
// manager's pictures are stored top row first, so their v is turned over to stand upright.
void CLogoRenderer::DrawPicture() const {
  // Without an animation the whole texture, with top v 1 and bottom v 0.
  STextureAnimFrame frame = {m_pPicture, 0.0f, 1.0f, 1.0f, 0.0f};
  if (m_pAnimation && m_pAnimation->GetFrameCount() > 0) {
    frame = m_pAnimation->GetFrame(m_pAnimation->GetCurrentFrameIndex());
  }
  if (!m_pJpeg) {
    frame.top = 1.0f - frame.top;
    frame.bottom = 1.0f - frame.bottom;
  }
  const float u[4] = {frame.left, frame.left, frame.right, frame.right};
  const float v[4] = {frame.bottom, frame.top, frame.top, frame.bottom};
  TriBatch2D_Begin(frame.texture);
  // Two triangles, corners 0-1-2 and 0-2-3, each vertex carrying the current alpha.
  for (int corner : {0, 1, 2, 0, 2, 3}) {
    TriBatch2D_AddVertexUV(m_nAlpha, u[corner], v[corner], m_aCorners[corner].x, m_aCorners[corner].y);
  }
  TriBatch2D_End();
}

}  // namespace Kestrom
