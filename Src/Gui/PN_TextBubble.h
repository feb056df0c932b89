#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Math/Vector4.h"

class CFont;
struct TextureRecord;

namespace Kestrom {
class CSceneManager;
class CSprite3DNode;
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

class CTextObjectNode;

// A speech bubble: a frame of nine pieces (four corners, four edges, a fill) around one text
// or a stack of layout text objects, fading in after a delay and out once closed. Bubble
// units are the layouts' world units on z = 0: the screen is 2 units high, and a size the
// font measures (512 units to the screen's height) is that x 2/512, widths also x the
// current camera's aspect. The position is the bubble's centre.
//
// Owners set the public fields directly. A bubble is opened by time 0, closing false and
// active true, and closed by a close time at its current time and closing true; only an
// active bubble updates and draws. Main thread only.
class CTextBubble : public Kestrom::ISceneNode {
 public:
  // A text object stacked in the bubble: its measured size and its centre against the
  // bubble's, in bubble units. The object stays its owner's.
  struct SEntry {
    Kestrom::SLayoutObject* m_pText;
    float m_fWidth;
    float m_fHeight;
    float m_fOffsetX;
    float m_fOffsetY;
  };

  // One piece of the frame as drawn: a texture's quad of that size, centred there and
  // turned by the angle (counter-clockwise on screen).
  struct SPiece {
    TextureRecord* m_pTexture;
    float m_fWidth;
    float m_fHeight;
    float m_fX;
    float m_fY;
    float m_fAngle;
  };
  static constexpr uint32_t kMaxPieces = 9;

  explicit CTextBubble(const char* name);
  ~CTextBubble() override;

  // Takes the "TextureJpt" resources "textbubble_corner", "_edge", "_fill" and "_star"
  // (resident) and the font of the "Font" resource "default", whose icon slot 1 shows the
  // star (untinted, twice the line step); a missing resource is fatal.
  void Create();
  // Closing false, time 0, alpha 1.
  void Reset() override;
  void Update(float step);
  // Copies the text ("NULL" for null or empty) and measures the bubble around it.
  void SetText(const char* text);
  // Appends the text object and measures and arranges every entry.
  void AddEntry(Kestrom::SLayoutObject* text);
  // Measures every entry with its own font and stacks them from the bubble's top, centred:
  // the bubble becomes as wide as the widest entry and its rim, and all of them high. Owners
  // that changed their entries' texts call it again.
  void ArrangeEntries();
  // Sets the font up for the bubble's text: at the projected centre, centred, in the
  // bubble's colour, size, wrap width and line spacing, with whole spaces between words.
  void LayoutText();
  // Nothing before Create.
  void Render() override;

  // The frame's pieces for the current size, position and alpha; answers their count.
  uint32_t MakePieces(SPiece (&pieces)[kMaxPieces]) const;
  // The alpha byte every piece is drawn with: alpha x 128.
  uint8_t GetPieceAlpha() const;
  const char* GetText() const { return m_szText.GetText(); }
  const std::vector<SEntry>& GetEntries() const { return m_aEntries; }
  CFont* GetFont() const { return m_pFont; }

  Vector4 m_Position = {};
  float m_fEntryOffsetX = 0.0f;  // added to every entry's place when drawn
  float m_fEntryOffsetY = 0.0f;
  float m_fWidth = 0.0f;
  float m_fHeight = 0.0f;
  uint8_t m_aColor[4] = {128, 128, 128, 128};  // R, G, B, A; 128 full
  float m_fTextSize = 20.0f;                   // in the virtual screen's units
  float m_fWrapWidth = 200.0f;
  bool m_bActive = false;
  float m_fDelay = 0.0f;      // seconds before the fade-in starts
  float m_fCloseTime = 0.0f;  // the time at which the fade-out starts
  float m_fFadeInTime = 0.0f;
  float m_fFadeOutTime = 0.0f;
  float m_fTime = 0.0f;
  float m_fAlpha = 1.0f;  // 0..1
  bool m_bClosing = false;

 private:
  void RenderPieces();
  void RenderText();
  void UpdateOpening(float step);
  void UpdateClosing(float step);

  CTextObjectNode* m_pTextNode;
  std::vector<SEntry> m_aEntries;
  CFont* m_pFont = nullptr;
  CStr m_szText;
  TextureRecord* m_pCorner = nullptr;
  TextureRecord* m_pEdge = nullptr;
  TextureRecord* m_pFill = nullptr;
  TextureRecord* m_pStar = nullptr;
  Kestrom::CSprite3DNode* m_pSprite;
};

// The announcements' text colour (R, G, B, A; 128 full): dark, to read on the bubble's light fill.
inline constexpr uint8_t kAnnouncementInk[4] = {0x19, 0x14, 0x00, 0x80};

// A bubble of the announcements: created, text size 25, wrap width 400, in the announcements'
// ink, at the origin, and given to the scene's group, which owns it from then on.
CTextBubble* MakeAnnouncementBubble(Kestrom::CSceneManager& scene, const char* name, const char* group);

}  // namespace Pannato
