/*
 * Draws a controller warning at the bottom of the virtual screen. The panel is a three-piece frame
 * holding a message, one labelled slot per player with a kind icon, and an exclamation sign. Init
 * looks up the font and textures once. SetWarning and Clear set the kind and a bit mask of players
 * that Render reads. Render draws nothing unless the kind is one of the warning kinds. It keeps
 * the shared font's layout and restores it when done.
 */
#include "Framework/App/ksInputWarning.h"

#include <iterator>

#include "Framework/App/ksFontLayoutKeeper.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderStates.h"

namespace Kestrom {

namespace {

// The order must match the texture enum; the static assert in Init checks only the count.
const char* const kTextureNames[] = {"SysMsg_CONT_Edge",           "SysMsg_CONT_Center",
                                     "SysMsg_CONT_BatteryLow",     "SysMsg_CONT_NunchuckRequired",
                                     "SysMsg_CONT_ConnectionLost", "SysMsg_ExclamationSign"};

const uint8_t kFull = 0x80;
const float kScreenBottom = 2304.0f;
const float kLargestText = 20.0f;
const float kSmallestText = 10.0f;
const char* const kText = "Please check the controllers of the players shown below.";

}  // namespace

CInputWarning::CInputWarning()
    : m_fSignArea(50.0f * m_fScale),
      m_fSignSize(50.0f * m_fScale),
      m_fIconSize(24.0f * m_fScale),
      m_fLabelHeight(12.0f * m_fScale),
      m_Centre{2048.0f, kScreenBottom - m_fHeight * m_fScale},
      m_TextOffset{30.0f * m_fScale, -5.0f * m_fScale},
      m_SignOffset{-175.0f * m_fScale, -5.0f * m_fScale} {
  for (int32_t k = 0; k < kPlayerSlots; ++k) {
    // The panel width is cut into equal quarters, slot k centred in the k-th; with width W slot 0
    // is at -3W/8 and slot 3 at +3W/8 from the centre.
    m_aSlots[k] = {m_fWidth / 8 - m_fWidth / 2 + static_cast<float>(k) * m_fWidth / 4, 38.0f * m_fScale};
  }
}

void CInputWarning::Init() {
  const CResourceManager* resources = CResourceManager::Get();
  // Without a resource manager the font and textures stay as they were.
  if (!resources) return;
  m_pFont = FindFont("System");
  static_assert(std::size(kTextureNames) == kTextureCount);
  for (int texture = 0; texture < kTextureCount; ++texture) {
    const CResourceTexture* found = GetTextureResource(resources, kTextureNames[texture]);
    // A missing texture leaves null for that slot.
    m_apTextures[texture] = found ? found->GetTexture() : nullptr;
  }
}

void CInputWarning::Clear() {
  m_nPlayers = 0;
  m_nKind = WARNING_NONE;
}

void CInputWarning::SetWarning(int32_t kind, uint32_t players) {
  m_nKind = kind;
  m_nPlayers = players;
}

void CInputWarning::Render() {
  if (m_nKind < WARNING_BATTERY_LOW || m_nKind > WARNING_CONNECTION_LOST) return;
  SetOverlayRenderStates();
  // Frame ends and glyphs keep their shape on the window.
  const float aspect = 1.0666667f / GetAspectRatio();
  DrawFrame(aspect);
  if (m_pFont) {
    // Restores the font's layout when the block ends, after the flush.
    CFontLayoutKeeper keeper(*m_pFont);
    m_pFont->SetAspect(aspect / m_fScale);
    m_pFont->SetAlignment(1, 1);
    m_pFont->SetWrapWidth(m_fWidth - m_fSignArea - 40.0f * m_fScale);
    m_pFont->SetColor4(kFull, kFull, kFull, kFull);
    DrawText();
    DrawPlayers();
    // The glyphs are drawn here, before the sign.
    m_pFont->Flush();
  }
  DrawQuad(m_apTextures[TEXTURE_SIGN], kFull, {m_Centre.x + m_SignOffset.x, m_Centre.y + m_SignOffset.y}, m_fSignSize,
           m_fSignSize);
  // Culling is turned back on after the overlay states.
  CullOn();
}

void CInputWarning::DrawFrame(float aspect) const {
  // The ends are an eighth of the height wide, adjusted by the aspect; the middle fills the rest.
  const float edge = m_fHeight / 8 * aspect;
  const float middle = m_fWidth - 2 * edge;
  // Each end is centred half its width inside the panel's edge, so it meets the middle piece; with
  // width 400 and edge 10 the middle spans plus or minus 190 and the ends sit at plus or minus
  // 195.
  const float endOffset = (m_fWidth - edge) / 2;
  DrawQuad(m_apTextures[TEXTURE_EDGE], kFull, {m_Centre.x - endOffset, m_Centre.y}, edge, m_fHeight);
  DrawQuad(m_apTextures[TEXTURE_CENTER], kFull, m_Centre, middle, m_fHeight);
  // The right end is the left texture mirrored.
  DrawQuad(m_apTextures[TEXTURE_EDGE], kFull, {m_Centre.x + endOffset, m_Centre.y}, edge, m_fHeight, true);
}

void CInputWarning::DrawText() const {
  const float boxWidth = m_fWidth - m_fSignArea - 40.0f * m_fScale;
  const float boxHeight = m_fHeight - 40.0f * m_fScale;
  float height = kLargestText * m_fScale;
  // The text height starts at 20 scaled units and drops one scaled unit per try. It stops when the
  // text fits the box, or once the height is no more than the unscaled smallest size.
  for (;;) {
    m_pFont->SetScale(height / m_pFont->GetLineHeight());
    float width = 0, textHeight = 0;
    m_pFont->GetTextSize(kText, 0, &width, &textHeight);
    if ((width <= boxWidth && textHeight <= boxHeight) || height <= kSmallestText) break;
    // At scale 1 this gives at most the heights 20 down to 10, eleven tries.
    height -= m_fScale;
  }
  m_pFont->SetPosition(m_Centre.x + m_TextOffset.x, m_Centre.y + m_TextOffset.y);
  m_pFont->Printf("%s", kText);
}

// Every slot has its label; only the warned players' icons show.
void CInputWarning::DrawPlayers() const {
  m_pFont->SetScale(m_fLabelHeight / m_pFont->GetLineHeight());
  // The icon is chosen by offsetting from the battery-low texture by the warning kind.
  TextureRecord* icon = m_apTextures[TEXTURE_BATTERY_LOW + m_nKind];
  for (int32_t player = 0; player < kPlayerSlots; ++player) {
    const SPoint2D slot = {m_Centre.x + m_aSlots[player].x, m_Centre.y + m_aSlots[player].y};
    m_pFont->SetPosition(slot.x - m_fIconSize, slot.y);
    m_pFont->Printf("P%d", player + 1);
    // Bit k of the player mask warns player k+1.
    const bool warned = (m_nPlayers >> player) & 1;
    // An unwarned player's icon is still drawn, fully transparent.
    DrawQuad(icon, warned ? kFull : 0, {slot.x + m_fIconSize / 2, slot.y}, m_fIconSize, m_fIconSize);
  }
}

void CInputWarning::DrawQuad(TextureRecord* texture, uint8_t alpha, SPoint2D centre, float width, float height,
                             bool mirrored) {
  const float left = centre.x - width / 2, right = centre.x + width / 2;
  const float top = centre.y - height / 2, bottom = centre.y + height / 2;
  // Mirroring swaps the left and right x of the vertices, flipping the texture horizontally.
  const float first = mirrored ? right : left, second = mirrored ? left : right;
  // Each quad is its own batch, begun and ended here.
  TriBatch2D_Begin(texture);
  TriBatch2D_AddQuad(kFull, kFull, kFull, alpha, {first, top}, {first, bottom}, {second, bottom}, {second, top});
  TriBatch2D_End();
}

}  // namespace Kestrom
