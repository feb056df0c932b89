#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Scene/ksSceneNode.h"
#include "Src/Game/PN_Pool.h"

struct TextureRecord;

namespace Pannato {

// A squeeze of cream on the painting surface.
struct SCreamBlob {
  float m_fX;
  float m_fY;
  float m_fReserved0;
  float m_fReserved1;
};

// The cream on the mini game's surface: up to kCapacity blobs from a pool, drawn newest
// first as squares of kSize with the texture "minigame_blob" in one triangle batch.
class CCreamBlobsNode : public Kestrom::ISceneNode {
 public:
  static constexpr int32_t kCapacity = 2048;
  static constexpr float kSize = 0.1f;

  CCreamBlobsNode();

  // Makes the blob texture resident; a missing one is fatal.
  void Init();
  // Whether a blob was free to take.
  bool AddBlob(float x, float y);
  // Every blob back in the pool.
  void Reset() override;
  void Render() override;

  // Oldest first.
  const std::vector<SCreamBlob*>& GetBlobs() const { return m_aInUse; }
  int32_t GetFreeCount() const { return m_Pool.GetFreeCount(); }

 private:
  CPool<SCreamBlob> m_Pool{kCapacity};
  std::vector<SCreamBlob*> m_aInUse;
  TextureRecord* m_pTexture = nullptr;
};

}  // namespace Pannato
