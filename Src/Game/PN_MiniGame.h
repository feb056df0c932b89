#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {
class CSceneManager;
class CSprite3DNode;
}  // namespace Kestrom

namespace Pannato {

class CCreamBlobsNode;
class CMaskNode;

// The cream-painting game: while the pointer's main button is held, blobs of cream land
// around the pointer on a 2 x 2 surface; the second button measures how much of the hidden
// shape the cream covers and how much went outside. Its nodes live in the scene group
// "MiniGame". Main thread only.
class CMiniGame : public CMemWatch {
 public:
  static constexpr float kSurfaceSize = 2.0f;
  static constexpr float kBlobInterval = 0.05f;  // seconds
  static constexpr int32_t kPaintAction = 7;
  static constexpr int32_t kCheckAction = 8;

  explicit CMiniGame(Kestrom::CSceneManager* scene) : m_pScene(scene) {}
  // Takes its nodes out of the scene.
  ~CMiniGame() override;
  CMiniGame(const CMiniGame&) = delete;
  CMiniGame& operator=(const CMiniGame&) = delete;

  // The surface, the blobs and the mask, in "MiniGame"; counts the shape's cells.
  void Init();
  // No cream, no marks.
  void Reset();
  // A blob whenever the held button's timer passes kBlobInterval.
  void Update(float dt);
  // Once a frame: reads the buttons and the pointer; checks the coverage when the second
  // button went down.
  void Render();
  // A blob near the pointer, kept inside the surface; nothing once the pool is used up.
  void AddBlob();
  // Marks each blob's square on the mask and counts the cells painted in and out.
  void CheckCoverage();

  CMaskNode* GetMask() const { return m_pMask; }
  CCreamBlobsNode* GetBlobs() const { return m_pBlobs; }

  uint8_t m_bPainting = 0;
  float m_aCursor[4] = {};
  float m_fBlobTimer = 0.0f;
  uint32_t m_nBlobsInside = 0;
  uint32_t m_nBlobsTotal = 0;
  uint32_t m_nShapeCells = 0;
  uint32_t m_nPaintedInside = 0;
  uint32_t m_nPaintedOutside = 0;

 private:
  void MarkSquare(float x, float y);

  Kestrom::CSprite3DNode* m_pSurface = nullptr;
  Kestrom::CSceneManager* m_pScene;
  CMaskNode* m_pMask = nullptr;
  CCreamBlobsNode* m_pBlobs = nullptr;
};

}  // namespace Pannato
