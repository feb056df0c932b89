#pragma once

class ISoundOGG;

namespace Pannato {

// Where the sound player finds its effect sounds by name: in the game, the "SoundOGG"
// resources of the state's resource lists. The source keeps the sounds it hands out.
class IEffectSoundSource {
 public:
  virtual ~IEffectSoundSource() = default;
  // False when there is no sound of that name; true with a null sound when its file gave
  // none.
  virtual bool FindSound(const char* name, ISoundOGG** sound) const = 0;
};

}  // namespace Pannato
