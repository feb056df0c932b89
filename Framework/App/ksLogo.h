#pragma once

#include <cstdint>
#include <memory>

#include "Framework/App/ksLogoRenderer.h"
#include "Framework/Script/ksExposedHandle.h"
#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/RGBA.h"
#include "Fulcra/Math/Vector2.h"

namespace Kestrom {

// The logo screen: the settings that the start-up script chooses for the pictures it shows,
// and the shows themselves. Each show returns when its picture has run its course, or at
// once when the application quits. Scripts reach it as the field "Logo" of the table
// "system" while the start state enters. Main thread only.
class CLogo : public CMemWatch {
 public:
  // Far more than any logo needs; each frame keeps a record of its cell.
  static const int32_t kMaxFrames = 65536;

  CLogo();
  ~CLogo() override;

  // A negative time is a script error and changes nothing.
  void SetMinTime(float seconds) { SetTime(m_Settings.m_fMinTime, "SetMinTime", seconds); }
  void SetShowTime(float seconds) { SetTime(m_Settings.m_fShowTime, "SetShowTime", seconds); }
  void SetFadeTime(float seconds) { SetTime(m_Settings.m_fFadeTime, "SetFadeTime", seconds); }
  void SetAllowCancel(bool allow) { m_Settings.m_bAllowCancel = allow; }
  void SetBackgroundColor(const RGBA& colour) { m_Settings.m_nBackgroundColor = colour.argb; }
  void SetSize(const Vector2& size) { m_Settings.m_Size = size; }
  void SetPos(const Vector2& position) { m_Settings.m_Pos = position; }
  const SLogoSettings& GetSettings() const { return m_Settings; }

  // One picture with the current settings; localized looks for the picture of the player's
  // language first (see CLogoRenderer::FindLocalizedPicture).
  void ShowStatic(const char* picture, bool localized);
  // The picture as a sheet of rows x columns cells: frameCount frames, one pass each
  // duration, for as long as the show lasts. A frame count outside 1 to rows x columns or
  // above kMaxFrames, or a negative duration, is a script error and shows nothing.
  void ShowAnimated(const char* picture, int32_t frameCount, int32_t rows, int32_t columns, float duration,
                    bool localized);
  // Every ".jpg" file of a folder of loose files below the working directory, in the order
  // the system lists them, whatever the file system's mode; the mode and root come back
  // afterwards. No picture follows once the script that asked is past its time or its
  // start-up is asked to stop, or once the application quits. An absolute folder, or one
  // with a ".." part, is refused with a line on the standard output, on the scripts' output
  // allowance (ksScriptRestrictions.h).
  void ShowFromDir(const char* directory);

  CLogoRenderer& GetRenderer() { return *m_pRenderer; }

  static const CExposedClass& GetExposedClass();
  CExposedHandle& GetScriptHandle() { return m_ScriptHandle; }

 private:
  // The renderer takes the settings and loads the picture; then it runs the show and
  // drops the picture.
  void LoadShow(const char* picture, bool localized);
  void RunShow();
  static void SetTime(float& setting, const char* method, float seconds);

  CExposedHandle m_ScriptHandle;  // first, so that it goes last
  SLogoSettings m_Settings;
  std::unique_ptr<CLogoRenderer> m_pRenderer;
};

}  // namespace Kestrom
