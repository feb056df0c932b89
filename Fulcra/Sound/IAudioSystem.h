#pragma once

#include <string>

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
  // Null when a decoded sound's file can't be read or played; a streamed sound is always
  // returned (silent when it can't be played, which is reported naming its file and why).
  virtual ISoundOGG* CreateSound(const char* name, bool decodeFully, int voices) = 0;
  virtual void DestroySound(ISoundOGG*& sound) = 0;
  // Why the last decoded sound that was not made was refused: "No such file: <name>", or the
  // file and what is wrong with it ("Sounds\x.ogg: 6 channels (mono and stereo play)").
  virtual std::string GetRefusal() = 0;
};

// A null device is allowed: every sound is then silent.
void CreateAudioSystem(IAudioSystem** system, Platform::AudioDevice* device, const AudioFileCallbacks& callbacks);
void DestroyAudioSystem(IAudioSystem*& system);
