#pragma once

#include <cstdint>

#include "Framework/Script/ksExposedHandle.h"
#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/RGBA.h"
#include "Fulcra/Math/Vector2.h"

namespace Kestrom {

// How the next logo picture is shown. Times are seconds; colour and coordinates are in the
// 2D screen space (1792..2304 on both axes; channel value 0x80 is full intensity and alpha
// 0x80 fully opaque).
struct SLogoSettings {
  float m_fMinTime = 0.0f;   // before the picture may be skipped
  float m_fShowTime = 1.0f;  // both fades included
  float m_fFadeTime = 0.3f;
  bool m_bAllowCancel = false;
  uint32_t m_nBackgroundColor = 0x80808080;  // A8R8G8B8
  Vector2 m_Size = {152.0f, 152.0f};
  Vector2 m_Pos = {2048.0f, 2044.416f};  // the picture's centre
};

// The logo screen: the settings that the start-up script chooses for the pictures it shows.
// Scripts reach it as the field "Logo" of the table "system" while the start state enters.
// Main thread only.
class CLogo : public CMemWatch {
 public:
  void SetMinTime(float seconds) { m_Settings.m_fMinTime = seconds; }
  void SetShowTime(float seconds) { m_Settings.m_fShowTime = seconds; }
  void SetFadeTime(float seconds) { m_Settings.m_fFadeTime = seconds; }
  void SetAllowCancel(bool allow) { m_Settings.m_bAllowCancel = allow; }
  void SetBackgroundColor(const RGBA& colour) { m_Settings.m_nBackgroundColor = colour.argb; }
  void SetSize(const Vector2& size) { m_Settings.m_Size = size; }
  void SetPos(const Vector2& position) { m_Settings.m_Pos = position; }
  const SLogoSettings& GetSettings() const { return m_Settings; }

  static const CExposedClass& GetExposedClass();
  CExposedHandle& GetScriptHandle() { return m_ScriptHandle; }

 private:
  CExposedHandle m_ScriptHandle;  // first, so that it goes last
  SLogoSettings m_Settings;
};

}  // namespace Kestrom
