#pragma once

#include <cstdint>
#include <vector>

#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_Languages.h"

namespace Pannato {

// A key that went down, not held back, with the text it typed (null for none); key 0 for a
// text that came without a press of its own.
struct SNamePress {
  uint8_t m_nKey = 0;
  const char* m_pTyped = nullptr;
};

// One frame of the keyboard as the profile name reads it.
struct SNameKeys {
  bool m_bBackspace = false;  // down and not held back: held on, it repeats
  bool m_bShift = false;
  bool m_bControl = false;
  bool m_bAlt = false;
  std::vector<SNamePress> m_aPresses;  // since the last frame, in the order they came
};

// The name typed on the profile screen. It keeps what fits the profile record: at most
// nine characters and nineteen bytes, whole UTF-8 characters only, so the name on screen is
// the name stored. Each press of Backspace takes back the last character's bytes; a
// Backspace held on for half a second takes back one more, then one every 0.1 s. On the
// Russian keyboard a letter key appends the text it typed, also when that text comes a frame
// after the key; on the Latin one digits and letters A-Z append the key's own
// (capital) character. Every press of a frame counts, Backspace's among them, in the order
// they came.
class CProfileNameInput {
 public:
  static constexpr int32_t kMaxCharacters = 9;
  static constexpr int32_t kMaxBytes = kProfileNameSize - 1;
  // A held Backspace waits as the desktop's key repeat does before it repeats, so that an
  // ordinary press, however long its frames, takes back one character only.
  static constexpr float kFirstRepeatDelay = 0.5f;
  static constexpr float kRepeatInterval = 0.1f;

  enum EResult : int32_t { NOTHING, REMOVED, APPENDED };

  // What the frame did to the name; a frame that took a character back answers REMOVED.
  EResult Step(float step, const SNameKeys& keys, ENameKeyboard keyboard);
  void Clear();
  // The name into a profile record's field, the rest of the field zeroed.
  void StoreIn(char (&field)[kProfileNameSize]) const;

  const char* GetText() const { return m_szName; }
  int32_t GetLength() const { return m_nLength; }
  int32_t GetByteCount() const { return m_nBytes; }

 private:
  // The bytes to append for the press, or 0 for a press the keyboard takes no text from.
  int32_t Accept(const SNameKeys& keys, const SNamePress& press, ENameKeyboard keyboard, const char*& text);
  bool Append(const char* text, int32_t size);
  // The last character's bytes taken back; false when the name is empty.
  bool RemoveLast();
  // Whether a Backspace held from an earlier frame took a character back this frame.
  bool RepeatHeldBackspace(float step, const SNameKeys& keys);

  char m_szName[kMaxBytes + 1] = {};
  uint8_t m_anCharBytes[kMaxCharacters] = {};
  int32_t m_nLength = 0;
  int32_t m_nBytes = 0;
  // How long Backspace has been held since its press or its last repeat, and the wait
  // before its next repeat.
  float m_fHeldTime = 0.0f;
  float m_fRepeatDelay = kFirstRepeatDelay;
  // A Russian letter key whose text has not come yet; 0 for none.
  uint8_t m_nKeyAwaitingText = 0;
};

// The size of the one whole UTF-8 character that makes up the text, or 0 when the text is
// anything else (empty, broken, several characters, or the Backspace character).
int32_t SingleUtf8Character(const char* text);

}  // namespace Pannato
