/*
 * Implements a sound buffer's cursor, controls and memory access, each entry point taking the
 * device's mixer lock through Enter. The cursor m_nPosition is fixed point, with the frame in the
 * high 32 bits and the fraction in the low 32, and GetStep moves it once per output frame. MixInto
 * and Advance run from the mixer under its lock and finish through WrapAtEnd, which loops or stops
 * the buffer. Lock and Unlock pass data through the copy in m_LockCopy, and a lost buffer refuses
 * Lock and Play until Restore.
 */
#include "Platform/Audio/SoundBuffer.h"

#include <algorithm>
#include <cstring>

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/GainLaw.h"

namespace Platform {

namespace {
// Turns the low 32 bits of the cursor into a fraction of a frame in [0, 1).
constexpr float kFractionScale = 1.0f / 4294967296.0f;
}

SoundBuffer::SoundBuffer(AudioDevice* device, const WaveFormat& format, uint32_t flags, Memory memory)
    : m_pDevice(device),
      m_Format(format),
      m_nFlags(flags),
      m_nSize(static_cast<uint32_t>(memory->size())),
      m_pMemory(std::move(memory)) {
  // This device reference is given back in Release, after the buffer is deleted.
  m_pDevice->AddRef();
}

SoundBuffer::~SoundBuffer() = default;

void SoundBuffer::Release() {
  AudioDevice* device = m_pDevice;
  {
    // Leaves the mixer under the lock before deletion, so no mix reaches freed memory.
    auto lock = device->Enter();
    device->m_Mixer.Remove(this);
  }
  delete this;
  device->Release();
}

AudioResult SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                              uint32_t* bytes2, uint32_t flags) {
  auto lock = m_pDevice->Enter();
  if (!part1 || !bytes1) return AudioResult::InvalidParam;
  if (m_bLost) return AudioResult::BufferLost;
  if (flags & kLockEntireBuffer) {
    offset = 0;
    bytes = m_nSize;
  }
  // Offsets past the end, empty or oversized regions and a second Lock before Unlock are refused.
  if (m_bLocked || offset >= m_nSize || bytes == 0 || bytes > m_nSize) return AudioResult::InvalidParam;
  // A region running past the end wraps to the start: with size 1000, offset 800 and 300 bytes,
  // the parts are 200 then 100.
  const uint32_t first = std::min(bytes, m_nSize - offset);
  const uint32_t second = bytes - first;
  if (second > 0 && (!part2 || !bytes2)) return AudioResult::InvalidParam;
  m_LockCopy.assign(m_pMemory->begin() + offset, m_pMemory->begin() + offset + first);
  // Both parts sit back to back in one copy, the second starting at index first.
  m_LockCopy.insert(m_LockCopy.end(), m_pMemory->begin(), m_pMemory->begin() + second);
  m_nLockOffset = offset;
  m_bLocked = true;
  *part1 = m_LockCopy.data();
  *bytes1 = first;
  if (part2) *part2 = second ? m_LockCopy.data() + first : nullptr;
  if (bytes2) *bytes2 = second;
  return AudioResult::Ok;
}

AudioResult SoundBuffer::Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) {
  auto lock = m_pDevice->Enter();
  // The split is worked out again from the copy's size and the offset, so Unlock must get back the
  // pointers Lock handed out.
  const uint32_t first = std::min(static_cast<uint32_t>(m_LockCopy.size()), m_nSize - m_nLockOffset);
  const uint32_t second = static_cast<uint32_t>(m_LockCopy.size()) - first;
  const bool matches = part1 == m_LockCopy.data() && bytes1 <= first && bytes2 <= second &&
                       (bytes2 == 0 || part2 == m_LockCopy.data() + first);
  if (!m_bLocked || !matches) return AudioResult::InvalidParam;
  m_bLocked = false;
  // Memory lost while locked stays lost: the caller restores and refills it.
  if (m_bLost) return AudioResult::Ok;
  // Only the byte counts the caller passes are written back; the rest of the region keeps its old
  // contents.
  memcpy(m_pMemory->data() + m_nLockOffset, m_LockCopy.data(), bytes1);
  memcpy(m_pMemory->data(), m_LockCopy.data() + first, bytes2);
  return AudioResult::Ok;
}

AudioResult SoundBuffer::Play(uint32_t flags) {
  auto lock = m_pDevice->Enter();
  if (m_bLost) return AudioResult::BufferLost;
  m_bPlaying = true;
  m_bLooping = (flags & kPlayLooping) != 0;
  return AudioResult::Ok;
}

AudioResult SoundBuffer::Stop() {
  auto lock = m_pDevice->Enter();
  m_bPlaying = false;
  return AudioResult::Ok;
}

AudioResult SoundBuffer::Restore() {
  auto lock = m_pDevice->Enter();
  // Only the flag is cleared; the memory stays zeroed until it is refilled.
  m_bLost = false;
  return AudioResult::Ok;
}

AudioResult SoundBuffer::SetCurrentPosition(uint32_t bytes) {
  auto lock = m_pDevice->Enter();
  if (bytes >= m_nSize) return AudioResult::InvalidParam;
  // Rounds down to a frame: with 4-byte blocks byte 10 becomes frame 2, and the fraction is
  // dropped.
  m_nPosition = static_cast<uint64_t>(bytes / m_Format.blockAlign) << 32;
  return AudioResult::Ok;
}

AudioResult SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) {
  auto lock = m_pDevice->Enter();
  const uint32_t cursor = static_cast<uint32_t>(m_nPosition >> 32) * m_Format.blockAlign;
  if (play) *play = cursor;
  if (write) *write = cursor;
  return AudioResult::Ok;
}

AudioResult SoundBuffer::GetStatus(uint32_t* status) {
  auto lock = m_pDevice->Enter();
  if (!status) return AudioResult::InvalidParam;
  *status = (m_bPlaying ? kStatusPlaying : 0) | (m_bPlaying && m_bLooping ? kStatusLooping : 0) |
            (m_bLost ? kStatusBufferLost : 0);
  return AudioResult::Ok;
}

AudioResult SoundBuffer::SetVolume(int32_t volume) {
  auto lock = m_pDevice->Enter();
  // Each control checks its creation flag first, so a buffer made without it gets
  // ControlUnavailable before the value or pointer is looked at.
  if (!(m_nFlags & kBufferCtrlVolume)) return AudioResult::ControlUnavailable;
  if (volume < kVolumeSilent || volume > kVolumeFull) return AudioResult::InvalidParam;
  m_nVolume = volume;
  return AudioResult::Ok;
}

AudioResult SoundBuffer::GetVolume(int32_t* volume) {
  auto lock = m_pDevice->Enter();
  if (!(m_nFlags & kBufferCtrlVolume)) return AudioResult::ControlUnavailable;
  if (!volume) return AudioResult::InvalidParam;
  *volume = m_nVolume;
  return AudioResult::Ok;
}

AudioResult SoundBuffer::SetPan(int32_t pan) {
  auto lock = m_pDevice->Enter();
  if (!(m_nFlags & kBufferCtrlPan)) return AudioResult::ControlUnavailable;
  if (pan < kPanLeft || pan > kPanRight) return AudioResult::InvalidParam;
  m_nPan = pan;
  return AudioResult::Ok;
}

AudioResult SoundBuffer::GetPan(int32_t* pan) {
  auto lock = m_pDevice->Enter();
  if (!(m_nFlags & kBufferCtrlPan)) return AudioResult::ControlUnavailable;
  if (!pan) return AudioResult::InvalidParam;
  *pan = m_nPan;
  return AudioResult::Ok;
}

AudioResult SoundBuffer::SetFrequency(uint32_t frequency) {
  auto lock = m_pDevice->Enter();
  if (!(m_nFlags & kBufferCtrlFrequency)) return AudioResult::ControlUnavailable;
  // 0 passes as the buffer's own rate.
  if (frequency != kFrequencyOriginal && (frequency < kFrequencyMin || frequency > kFrequencyMax)) {
    return AudioResult::InvalidParam;
  }
  m_nFrequency = frequency;
  return AudioResult::Ok;
}

AudioResult SoundBuffer::GetFrequency(uint32_t* frequency) {
  auto lock = m_pDevice->Enter();
  if (!(m_nFlags & kBufferCtrlFrequency)) return AudioResult::ControlUnavailable;
  if (!frequency) return AudioResult::InvalidParam;
  *frequency = m_nFrequency ? m_nFrequency : m_Format.samplesPerSec;
  return AudioResult::Ok;
}

uint64_t SoundBuffer::GetStep() const {
  const uint64_t frequency = m_nFrequency ? m_nFrequency : m_Format.samplesPerSec;
  // Source frames per output frame in fixed point: 22050 Hz gives 2^31, half a frame per output
  // frame.
  return (frequency << 32) / Mixer::kOutputRate;
}

float SoundBuffer::ReadSample(uint32_t frame, uint32_t channel) const {
  const uint8_t* sample = m_pMemory->data() + static_cast<size_t>(frame) * m_Format.blockAlign;
  // 8-bit samples are unsigned around 128 and 16-bit ones signed; both map to about -1 to 1.
  if (m_Format.bitsPerSample == 8) return (static_cast<float>(sample[channel]) - 128.0f) / 128.0f;
  int16_t value;
  memcpy(&value, sample + channel * 2, sizeof(value));
  return static_cast<float>(value) / 32768.0f;
}

void SoundBuffer::MarkLost() {
  m_bLost = true;
  m_bPlaying = false;
  std::fill(m_pMemory->begin(), m_pMemory->end(), 0);
}

bool SoundBuffer::WrapAtEnd() {
  const uint64_t end = static_cast<uint64_t>(GetFrameCount()) << 32;
  if (m_nPosition < end) return true;
  // Wrapping by the whole length keeps the fraction, so a cursor 3 frames past the end resumes at
  // frame 3; a buffer with no frames stops instead.
  if (m_bLooping && end > 0) {
    m_nPosition %= end;
    return true;
  }
  m_bPlaying = false;
  m_nPosition = 0;
  return false;
}

void SoundBuffer::Advance(uint32_t frames) {
  if (!m_bPlaying) return;
  m_nPosition += GetStep() * frames;
  WrapAtEnd();
}

void SoundBuffer::MixInto(float* accumulator, uint32_t frames) {
  if (!m_bPlaying) return;
  const float volume = VolumeToGain(m_nVolume);
  const StereoGain pan = PanToGains(m_nPan);
  const float gainLeft = volume * pan.left;
  const float gainRight = volume * pan.right;
  // A silent buffer still moves its cursor, so it stays in time with the others.
  if (gainLeft == 0.0f && gainRight == 0.0f) return Advance(frames);

  const uint32_t count = GetFrameCount();
  const uint64_t step = GetStep();
  // A mono buffer reads channel 0 for both sides.
  const uint32_t rightChannel = m_Format.channels > 1 ? 1 : 0;
  // WrapAtEnd before each frame ends the loop once a non-looping buffer passes its last frame,
  // leaving the rest of the accumulator untouched.
  for (uint32_t i = 0; i < frames && WrapAtEnd(); ++i) {
    const uint32_t frame = static_cast<uint32_t>(m_nPosition >> 32);
    const float fraction = static_cast<float>(m_nPosition & 0xFFFFFFFFu) * kFractionScale;
    // The last frame interpolates toward frame 0 when looping and toward itself otherwise.
    const uint32_t next = frame + 1 < count ? frame + 1 : (m_bLooping ? 0 : frame);
    const float left = ReadSample(frame, 0) + (ReadSample(next, 0) - ReadSample(frame, 0)) * fraction;
    const float right =
        ReadSample(frame, rightChannel) + (ReadSample(next, rightChannel) - ReadSample(frame, rightChannel)) * fraction;
    accumulator[2 * i] += left * gainLeft;
    accumulator[2 * i + 1] += right * gainRight;
    m_nPosition += step;
  }
  WrapAtEnd();
}

}  // namespace Platform
