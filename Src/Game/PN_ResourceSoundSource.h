#pragma once

#include "Src/Game/PN_EffectSoundSource.h"

namespace Kestrom {
class CResourceManager;
}

namespace Pannato {

// The effect sounds of the game and menu states: the "SoundOGG" resources of that name in
// the resource manager, which keeps them. A resource that is not loaded gives a silent
// slot.
class CResourceSoundSource : public IEffectSoundSource {
 public:
  explicit CResourceSoundSource(const Kestrom::CResourceManager& resources) : m_Resources(resources) {}

  bool FindSound(const char* name, ISoundOGG** sound) const override;

 private:
  const Kestrom::CResourceManager& m_Resources;
};

}  // namespace Pannato
