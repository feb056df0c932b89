#pragma once

#include <memory>

#include "Fulcra/Core/CMemWatch.h"

// Told when a voice of a sound has played to its end (the argument is 0).
class ISoundListener {
 public:
  virtual ~ISoundListener() = default;
  virtual void OnSoundEnd(int reason) = 0;
};

// A shared hold on a listener: the listener lives while any sound keeps a copy.
using SoundListenerHandle = std::shared_ptr<ISoundListener>;

// An OGG sound, streamed or decoded. Volumes are linear gains 0..1.
class ISoundOGG : public CMemWatch {
 public:
  virtual void Play(bool loop) = 0;
  virtual void Stop() = 0;
  virtual void Update() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void SetVolume(float volume) = 0;
  virtual float GetVolume() = 0;
  virtual bool IsPlaying() = 0;
  virtual bool IsPaused() = 0;
  virtual void AddListener(const SoundListenerHandle& listener) = 0;
};

// The device volume of an OGG sound: the gain is limited to 0..1 and its fourth root
// becomes both the stored volume and, scaled, hundredths of a decibel. Not a number is 0.
float OggVolumeRoot(float volume);
int OggVolumeToDevice(float root);
