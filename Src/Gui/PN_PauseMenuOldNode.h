#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Core/CStr.h"

class CFont;
struct SPoint2D;
struct TextureRecord;

namespace Pannato {

// One button of the panel: its text, its centre against the panel's centre, and its state
// (0..3), which chooses the text's colours.
struct SPauseMenuOldItem {
  CStr m_szText;
  float m_fOffsetX;
  float m_fOffsetY;
  uint32_t m_nState;
};

// A pause panel without a GUI layout: a framed panel and a column of buttons, each a
// textured bar with its text, drawn straight through the 2D triangle batch and a font, in
// virtual 2D units. Widths are given in vertical units and drawn times k = 1 / the display's
// aspect, so that the panel keeps its shape on any screen. The textures and the font stay
// their owners'; the buttons are the node's. Nothing in the game makes one: its pause screen
// is a GUI screen. Main thread only.
class CPauseMenuOldNode : public Kestrom::ISceneNode {
 public:
  // What the node draws; the background texture may be null.
  struct SLook {
    float m_fCentreX, m_fCentreY;
    float m_fWidth, m_fHeight;
    float m_fButtonWidth, m_fButtonHeight;
    float m_fBorder;
    // 1 makes the button texts 24 units high; also the step a text shrinks by.
    float m_fTextScale;
    TextureRecord* m_pCorner;
    TextureRecord* m_pEdge;
    TextureRecord* m_pBackground;
    TextureRecord* m_pButtonMiddle;
    TextureRecord* m_pButtonCap;
    CFont* m_pFont;
  };

  static constexpr float kTextHeight = 24.0f;
  static constexpr float kSmallestText = 10.0f;

  CPauseMenuOldNode(const char* name, const SLook& look);

  // A button drawn after those appended before.
  void Append(const char* text, float offsetX, float offsetY, uint32_t state);
  const std::vector<SPauseMenuOldItem>& GetItems() const { return m_aItems; }

  void Reset() override {}
  // The panel, every button's bar, then all their texts at once.
  void Render() override;

  // Prints the text centred at the point, at the first size from 24 x s down in steps of s
  // that fits the box, or at the first size of 10 or less; answers the size printed. The
  // font keeps the wrap width and a clear half-space flag, and its size from before.
  float PrintFitted(const char* text, float x, float y, float maxWidth, float maxHeight);
  // The font's mode, size and colours for a button of that state.
  void SetItemTextStyle(uint32_t state);

 private:
  void DrawPanel(float k) const;
  void DrawItem(const SPauseMenuOldItem& item, float k);

  SLook m_Look;
  std::vector<SPauseMenuOldItem> m_aItems;
};

}  // namespace Pannato
