#pragma once

#include <cstdint>

#include "Src/Game/PN_SaveData.h"

namespace Pannato {

// One frame of the keyboard as the profile name reads it.
struct SNameKeys {
  bool m_bBackspace = false;  // down and not held back
  uint8_t m_nKey = 0;         // the key that went down this frame, not held back; 0 for none
  bool m_bShift = false;
  bool m_bControl = false;
  bool m_bAlt = false;
  const char* m_pTyped = nullptr;  // the text typed since the last frame; null for none
};

// The name typed on the profile screen. It keeps what fits the profile record: at most
// nine characters and nineteen bytes, whole UTF-8 characters only, so the name on screen is
// the name stored. Backspace takes back the last character's bytes, at most one every
// 0.1 s while held. In Russian (language 9) a letter key appends the text it typed; in
// every other language digits and letters A-Z append the key's own (capital) character.
class CProfileNameInput {
 public:
  static constexpr int32_t kMaxCharacters = 9;
  static constexpr int32_t kMaxBytes = kProfileNameSize - 1;
  static constexpr int32_t kRussian = 9;

  enum EResult : int32_t { NOTHING, REMOVED, APPENDED };

  // What the frame did to the name.
  EResult Step(float step, const SNameKeys& keys, int32_t language);
  void Clear();
  // The name into a profile record's field, the rest of the field zeroed.
  void StoreIn(char (&field)[kProfileNameSize]) const;

  const char* GetText() const { return m_szName; }
  int32_t GetLength() const { return m_nLength; }
  int32_t GetByteCount() const { return m_nBytes; }

 private:
  // The bytes to append for the key, or 0 for a key the language takes no text from.
  int32_t Accept(const SNameKeys& keys, int32_t language, const char*& text) const;

  char m_szName[kMaxBytes + 1] = {};
  uint8_t m_anCharBytes[kMaxCharacters] = {};
  int32_t m_nLength = 0;
  int32_t m_nBytes = 0;
  float m_fRepeatTime = 0.0f;
};

// The size of the one whole UTF-8 character that makes up the text, or 0 when the text is
// anything else (empty, broken, several characters, or the Backspace character).
int32_t SingleUtf8Character(const char* text);

}  // namespace Pannato
