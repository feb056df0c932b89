#pragma once

#include <cstdint>

#include "Framework/App/ksLoadScreen.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Render/PrimitiveBatch.h"

namespace Kestrom {
class CSprite2DNode;
}  // namespace Kestrom

namespace Pannato {

// The game's picture while a state loads: a tiled background scrolling diagonally, the
// loading picture, the word "loading" in the current language and three pulsing dots. While a
// kitchen loads, the whole screen shows that kitchen's place over the tile and the loading
// picture shows its foods.
// LoadTextures runs on the main thread under the loading-screen lock before the first
// picture; Draw runs on the loading thread and reads no camera, since the main thread moves
// it meanwhile: what it needs of the camera is kept by LoadTextures.
class CLoadingScreen : public CLoadScreen {
 public:
  static constexpr float kTitleX = 2174.0f;
  static constexpr float kTitleY = 2264.0f;
  static constexpr float kTitleHalfHeight = 20.0f;
  static constexpr float kMaxStep = 0.1f;

  static constexpr int32_t kKitchenCount = 5;

  CLoadingScreen();
  ~CLoadingScreen() override;

  // The kitchen (0..4) that the loading screens started from now on picture; anything else
  // (the start: -1) pictures none. The main thread sets it before it loads.
  static void SetKitchen(int32_t kitchen);

  void Draw() override;
  void Init() override { LoadTextures(); }
  // The dot sprite, the four pictures (the loading picture of the kitchen when there is
  // one) and the kitchen's place, the menu camera when the camera is not set yet, and the
  // places drawn. The texture manager's base directory is as it was afterwards.
  void LoadTextures();
  // Advances the clocks to the time now: a step of 0 or less counts 0, one above 0.1 s
  // counts 0.1 s, and the phase runs one cycle in 2 s.
  void Tick(float now);

  // The title picture of a language index, named after its pictures' code: "en.mpt" for an
  // index out of range.
  static CStr TitleFile(int32_t language);

  float GetElapsed() const { return m_fElapsed; }
  float GetPhase() const { return m_fPhase; }
  float GetAspect() const { return m_fAspect; }
  float GetTitleHalfWidth() const { return m_fTitleHalfWidth; }
  const SPoint2D* GetCorners() const { return m_aCorners; }
  TextureRecord* GetPlaceTexture() const { return m_pPlace; }

 private:
  void DrawTile() const;
  void DrawPlace() const;
  void DrawPictures() const;
  void DrawDots();

  TextureRecord* m_pTile = nullptr;
  TextureRecord* m_pBackground = nullptr;
  TextureRecord* m_pTitle = nullptr;
  TextureRecord* m_pDot = nullptr;
  TextureRecord* m_pPlace = nullptr;
  float m_fElapsed = 0.0f;
  float m_fLastTime;
  float m_fPhase = 0.0f;
  float m_fAspect = 4.0f / 3.0f;
  SPoint2D m_aCorners[4] = {};
  float m_fTitleHalfWidth = 0.0f;
  Kestrom::CSprite2DNode* m_pDotSprite = nullptr;

  static int32_t s_nKitchen;
};

}  // namespace Pannato
