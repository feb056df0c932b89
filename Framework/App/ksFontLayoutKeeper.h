#pragma once

#include "Fulcra/Render/CFont.h"

namespace Kestrom {

// The "System" font is shared by the system message, the debug texts and the debug menu,
// and only some of them set its alignment, wrapping and aspect: a part that changes these
// keeps one of these for its draw, which puts them back as they were.
class CFontLayoutKeeper {
 public:
  explicit CFontLayoutKeeper(CFont& font)
      : m_Font(font),
        m_fScale(font.GetScale()),
        m_fAspect(font.GetAspect()),
        m_fWrapWidth(font.GetWrapWidth()),
        m_nAlignX(font.GetHorizontalAlignment()),
        m_nAlignY(font.GetVerticalAlignment()) {}
  ~CFontLayoutKeeper() {
    m_Font.SetAspect(m_fAspect);
    m_Font.SetScale(m_fScale);
    m_Font.SetWrapWidth(m_fWrapWidth);
    m_Font.SetAlignment(m_nAlignX, m_nAlignY);
  }
  CFontLayoutKeeper(const CFontLayoutKeeper&) = delete;
  CFontLayoutKeeper& operator=(const CFontLayoutKeeper&) = delete;

 private:
  CFont& m_Font;
  float m_fScale;
  float m_fAspect;
  float m_fWrapWidth;
  int m_nAlignX;
  int m_nAlignY;
};

}  // namespace Kestrom
