#pragma once

#include <cstdint>
#include <memory>

#include "Framework/App/ksInput.h"
#include "Framework/Resources/ksJpegDecoder.h"
#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Math/Vector2.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/PrimitiveBatch.h"

namespace Kestrom {

class CJpegTexture;
class CTextureAnimation;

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

// Runs logo shows: a picture faded in, held and faded out over a background colour, in a
// modal loop of its own that pumps the engine, updates, draws and presents until the picture
// has run its course or the application quits. A show is Prepare, LoadPicture (and
// AnimatePicture), RunShow, ReleasePicture. The renderer has a texture manager of its own,
// current only from LoadPicture to ReleasePicture, so that nothing loaded by others
// meanwhile lands in it. Main thread only.
class CLogoRenderer : public CMemWatch {
 public:
  // The most a picture may take to load, in seconds of the main thread's processor time:
  // several times the 5 to 7 seconds that a 4096 x 4096 picture takes in a build with the
  // sanitizers on a loaded machine.
  static constexpr int kLoadSeconds = 30;

  struct SPicture {
    CStr m_szPath;
    bool m_bJpeg = false;
  };

  CLogoRenderer();
  ~CLogoRenderer() override;
  CLogoRenderer(const CLogoRenderer&) = delete;
  CLogoRenderer& operator=(const CLogoRenderer&) = delete;

  // The first file the file system opens of name + code + ".jpg", ".bmp", ".mpt" in turn,
  // the region code tried before the language code of the engine's language (index 0's
  // codes for a language without any); without localized, the codes are left out. Only a
  // file found as ".jpg" is JPEG. The bare name, not JPEG, when none opens.
  static SPicture FindLocalizedPicture(const char* name, bool localized);

  // Binds the skip actions (Return, the left button) and flushes the input, so that nothing
  // held from before counts as a press; the settings are the next show's.
  void Prepare(const SLogoSettings& settings);
  // Makes its texture manager current and loads the picture: a ".jpg" decoded by a JPEG
  // texture of its own, anything else through the texture manager. A name found in no form
  // is also tried as the texture manager's own forms (".dctz", ".mpt", ".bmp"); found in
  // none of these, the texture manager's failure for the bare name is fatal. Loading is
  // part of the show, not of the script that asked for it (ksScriptTimeLimit.h); a picture
  // that took more than kLoadSeconds of processor time to load is fatal, and named.
  void LoadPicture(const char* name, bool localized);
  // Shows the picture as a sheet of rows x columns cells: frameCount frames looping, one
  // pass each duration. Rows or columns below 1 make no animation (the picture shows whole).
  void AnimatePicture(int32_t frameCount, int32_t rows, int32_t columns, float duration);
  // Drops the picture and its animation, unbinds the skip actions and makes the texture
  // manager that was current before LoadPicture current again.
  void ReleasePicture();

  // Start, then each frame an engine pass, Update by the frame timer's step and, when a
  // frame begins, Render and present, until the picture is done, the application quits or
  // the script call that shows it has shown pictures for as long as it may
  // (ksScriptTimeLimit.h).
  void RunShow();
  // The steps of a show: Start places the picture and sets the timer to the show time.
  void Start();
  void Update(float dt);
  void Render();

  bool IsDone() const { return m_bDone; }
  uint8_t GetAlpha() const { return m_nAlpha; }
  float GetTimer() const { return m_fTimer; }
  TextureRecord* GetPicture() const { return m_pPicture; }
  const SPoint2D* GetCorners() const { return m_aCorners; }
  CTextureManager& GetTextureManager() { return m_Textures; }
  const CTextureAnimation* GetAnimation() const { return m_pAnimation.get(); }

 private:
  static const int32_t kReturnAction = 0;
  static const int32_t kButtonAction = 1;

  void DropPicture();
  // A fade's share of full opacity: time over the fade time, within 0..1.
  uint8_t FadeAlpha(float time) const;
  void DrawBackground() const;
  void DrawPicture() const;

  SLogoSettings m_Settings;
  TextureRecord* m_pPicture = nullptr;
  std::unique_ptr<CTextureAnimation> m_pAnimation;
  CTextureManager m_Textures{""};
  CTextureManager* m_pPreviousTextures = nullptr;
  CInput m_Input;
  SPoint2D m_aCorners[4] = {};
  float m_fTimer = 0.0f;
  uint8_t m_nAlpha = 0x80;
  bool m_bDone = false;
  CJpegDecoder m_Decoder;
  std::unique_ptr<CJpegTexture> m_pJpeg;
};

}  // namespace Kestrom
