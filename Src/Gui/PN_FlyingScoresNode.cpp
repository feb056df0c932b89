/*
 * Keeps a fixed pool of floating score texts. Spawn claims a free slot, and Update ages each
 * active slot and lifts it. Render projects each active slot's current point to the screen and
 * prints its text and value with the shared font, fading by age. Render draws nothing until Init
 * has set the font. Reset, which the constructor also runs, frees every slot.
 */
#include "Src/Gui/PN_FlyingScoresNode.h"

#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/RenderStates.h"
#include "Src/Gui/PN_GuiNodes.h"

namespace Pannato {

namespace {

const float kRise = 0.5f;  // units over a score's one-second life
const float kDefaultTextSize = 30.0f;
const uint8_t kFullAlpha = 128;
const int kCentred = 1;
const int kRight = 2;
const uint32_t kFaceFlags = 3;
const float kFaceScale = 1.5f;

// Loads the named JPT texture resource the first time it is used; a missing resource is fatal.
TextureRecord* FaceTexture(const char* name) {
  Kestrom::CResourceJptTexture* resource = Kestrom::GetTextureJptResource(Kestrom::CResourceManager::Get(), name);
  if (!resource) FATAL("No TextureJpt resource \"%s\"", name);
  if (!resource->IsLoaded()) resource->Load();
  return resource->GetTextureObject()->GetTexture();
}

}  // namespace

CFlyingScoresNode::CFlyingScoresNode() : ISceneNode("flying_scores") { Reset(); }

void CFlyingScoresNode::Init() {
  Kestrom::CResourceFont* font = Kestrom::GetFontResource(Kestrom::CResourceManager::Get(), "default");
  if (!font) FATAL("No Font resource \"default\"");
  if (!font->IsLoaded()) font->Load();
  m_pFont = font->GetFont();
  m_pFont->SetPageTexture(2, FaceTexture("smile"), kFaceFlags, kFaceScale);
  m_pFont->SetPageTexture(3, FaceTexture("frown"), kFaceFlags, kFaceScale);
}

void CFlyingScoresNode::Spawn(const Vector4& position, const uint8_t (&color)[4], const char* text, float textSize,
                              int32_t value) {
  if (value < 1) return;
  for (SSlot& slot : m_aSlots) {
    if (slot.m_bActive) continue;
    // Start and current both begin at the spawn point, at age 0, with the text centred.
    slot = {true, position, position, value, 0.0f, {color[0], color[1], color[2], color[3]}, textSize, text, true};
    return;
  }
}

void CFlyingScoresNode::Update(float step) {
  for (SSlot& slot : m_aSlots) {
    if (!slot.m_bActive) continue;
    slot.m_fTime += step;
    // A slot that reaches age 1 is freed before it is drawn at full rise.
    if (slot.m_fTime >= 1.0f) {
      slot.m_bActive = false;
      slot.m_Start = {};
    } else {
      // Height grows linearly with age: at age 0.4 the text stands 0.2 above its start.
      slot.m_Current = {slot.m_Start.x, slot.m_Start.y + kRise * slot.m_fTime, slot.m_Start.z, slot.m_Start.w};
    }
  }
}

void CFlyingScoresNode::Reset() {
  for (SSlot& slot : m_aSlots) slot = {false, {}, {}, 0, 0.0f, {255, 255, 255, 255}, kDefaultTextSize, nullptr, false};
}

void CFlyingScoresNode::Render() {
  if (!m_pFont) return;
  for (const SSlot& slot : m_aSlots) {
    Vector4 screen;
    // A point that does not project is skipped for this frame only; the slot keeps flying.
    if (!slot.m_bActive || !slot.m_pText ||
        !ProjectToScreen(Vector3{slot.m_Current.x, slot.m_Current.y, slot.m_Current.z, 0}, &screen)) {
      continue;
    }
    m_pFont->SetPosition(screen.x, screen.y);
    m_pFont->SetAlignment(slot.m_bCentred ? kCentred : kRight, kCentred);
    // Scaled so that a line is m_fTextSize tall: size 30 with a line height of 60 gives 0.5.
    m_pFont->SetScale(slot.m_fTextSize / m_pFont->GetLineHeight());
    m_pFont->FitAspectToWindow();
    // Fades linearly from 128 at age 0; age 0.25 gives 96.
    const uint8_t alpha = uint8_t((1.0f - slot.m_fTime) * kFullAlpha);
    const uint8_t* c = slot.m_aColor;
    m_pFont->SetColor(c[0], c[1], c[2], alpha, c[0], c[1], c[2], alpha);
    // The amount always shows after its text.
    m_pFont->Printf("%s%d", slot.m_pText, slot.m_nValue);
    // Each slot is flushed on its own, because the font's position, scale and colour change from
    // slot to slot.
    FlushText(*m_pFont);
  }
}

}  // namespace Pannato
