#pragma once

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Sound/AudioFileCallbacks.h"
#include "Fulcra/Sound/ISoundOGG.h"

namespace Platform {
class AudioDevice;
}

// Makes and destroys OGG sounds. A decoded sound is decoded once per name and shared;
// a streamed sound decodes while it plays.
class IAudioSystem : public CMemWatch {
 public:
  // Null when a decoded sound's file can't be read; a streamed sound is always returned.
  virtual ISoundOGG* CreateSound(const char* name, bool decodeFully, int voices) = 0;
  virtual void DestroySound(ISoundOGG*& sound) = 0;
};

// A null device is allowed: every sound is then silent.
void CreateAudioSystem(IAudioSystem** system, Platform::AudioDevice* device, const AudioFileCallbacks& callbacks);
void DestroyAudioSystem(IAudioSystem*& system);
