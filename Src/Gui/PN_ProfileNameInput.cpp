/*
 * Builds a profile name from each frame's key presses. Step first lets a Backspace held from
 * earlier frames repeat, then takes the frame's presses in order: a Backspace press removes the
 * last character, and any other press goes through Accept, which picks the bytes to add, and then
 * Append, which stores them if they fit. m_anCharBytes keeps each character's byte count, so
 * RemoveLast drops whole UTF-8 characters. m_nKeyAwaitingText carries a Russian key whose text
 * arrives with the next press, which has key 0.
 */
#include "Src/Gui/PN_ProfileNameInput.h"

#include <algorithm>
#include <cstring>

namespace Pannato {

namespace {

// Frame steps summed in floats may fall a little short of the time they stand for.
const float kTimeSlack = 0.001f;
// Serves both as the Backspace key code and as the byte that key types, so SingleUtf8Character
// also refuses it as text.
const uint8_t kBackspaceKey = 8;
// The Russian letters on the punctuation keys: [ ] ; ' , .
const uint8_t kRussianExtraKeys[] = {219, 221, 186, 222, 188, 190};

bool IsDigitKey(uint8_t key) { return key >= '0' && key <= '9'; }
bool IsLetterKey(uint8_t key) { return key >= 'A' && key <= 'Z'; }

bool IsRussianExtraKey(uint8_t key) {
  for (uint8_t extra : kRussianExtraKeys) {
    if (key == extra) return true;
  }
  return false;
}

// True for bytes of the form 10xxxxxx: 0xA9 & 0xC0 gives 0x80.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// The lead byte sets the length and keeps its payload bits, and each later byte adds six more. For
// 0xC3 0xA9: 0xC3 & 0xE0 is 0xC0, so size is 2 and the code point starts at 0x03; then (0x03 << 6)
// | 0x29 gives 0xE9.
int32_t SingleUtf8Character(const char* text) {
  if (!text) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const unsigned char lead = bytes[0];
  int32_t size = 0;
  uint32_t codePoint = 0;
  if (lead == 0 || lead == kBackspaceKey || IsContinuation(lead)) return 0;
  if (lead < 0x80)
    size = 1, codePoint = lead;
  else if ((lead & 0xE0) == 0xC0)
    size = 2, codePoint = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0)
    size = 3, codePoint = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0)
    size = 4, codePoint = lead & 0x07;
  else
    return 0;
  for (int32_t i = 1; i < size; ++i) {
    // A terminating 0 is not a continuation byte, so a text cut short returns here and bytes past
    // its end are never read.
    if (!IsContinuation(bytes[i])) return 0;
    codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are no characters.
  static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // The table is indexed by size. 0xC0 0x80 decodes to 0, which is below 0x80, so it is refused as
  // overlong.
  if (codePoint < kSmallest[size] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000)) return 0;
  // The byte after the character must end the text; anything else means several characters.
  return bytes[size] == 0 ? size : 0;
}

// Also drops a Russian key still waiting for its text, so it cannot reach the next name.
void CProfileNameInput::Clear() {
  std::memset(m_szName, 0, sizeof(m_szName));
  std::memset(m_anCharBytes, 0, sizeof(m_anCharBytes));
  m_nLength = 0;
  m_nBytes = 0;
  m_fHeldTime = 0.0f;
  m_fRepeatDelay = kFirstRepeatDelay;
  m_nKeyAwaitingText = 0;
}

void CProfileNameInput::StoreIn(char (&field)[kProfileNameSize]) const {
  std::memset(field, 0, sizeof(field));
  // At most kMaxBytes bytes are copied, so the field's last byte stays 0.
  std::memcpy(field, m_szName, size_t(m_nBytes));
}

int32_t CProfileNameInput::Accept(const SNameKeys& keys, const SNamePress& press, ENameKeyboard keyboard,
                                  const char*& text) {
  uint8_t key = press.m_nKey;
  const bool russian = keyboard == ENameKeyboard::kRussian;
  // A Russian press with key 0 is text that came after its key. The key kept from the previous
  // press stands in, so the same filters apply to it.
  if (russian && key == 0) key = m_nKeyAwaitingText;
  // Cleared at once: the waiting key only pairs with the very next press.
  m_nKeyAwaitingText = 0;
  if (key == 0 || key == kBackspaceKey || m_nLength >= kMaxCharacters) return 0;
  // Shift with a digit types a symbol, so it is refused, as is any press with Control or Alt held.
  if (keys.m_bControl || keys.m_bAlt || (keys.m_bShift && IsDigitKey(key))) return 0;
  if (russian) {
    if (!IsDigitKey(key) && !IsLetterKey(key) && !IsRussianExtraKey(key)) return 0;
    // The key is kept; SingleUtf8Character(null) returns 0, so this press itself adds nothing.
    if (!press.m_pTyped) m_nKeyAwaitingText = key;
    text = press.m_pTyped;
    return SingleUtf8Character(text);
  }
  if (!IsDigitKey(key) && !IsLetterKey(key)) return 0;
  // Digit and capital-letter key codes equal their ASCII bytes. The one key byte is the text,
  // without a terminator, and Append copies just that byte.
  text = reinterpret_cast<const char*>(&press.m_nKey);
  return 1;
}

bool CProfileNameInput::Append(const char* text, int32_t size) {
  // A character that would not fit the record's field is refused like a tenth one.
  if (size == 0 || m_nBytes + size > kMaxBytes) return false;
  std::memcpy(m_szName + m_nBytes, text, size_t(size));
  m_nBytes += size;
  m_anCharBytes[m_nLength++] = uint8_t(size);
  return true;
}

bool CProfileNameInput::RemoveLast() {
  if (m_nLength == 0) return false;
  --m_nLength;
  m_nBytes -= m_anCharBytes[m_nLength];
  // Zeroes from the new end through the terminator slot. With 5 bytes and a 2-byte last character,
  // 17 bytes are zeroed from index 3.
  std::memset(m_szName + m_nBytes, 0, size_t(kMaxBytes + 1 - m_nBytes));
  m_anCharBytes[m_nLength] = 0;
  return true;
}

bool CProfileNameInput::RepeatHeldBackspace(float step, const SNameKeys& keys) {
  const bool pressed = std::any_of(keys.m_aPresses.begin(), keys.m_aPresses.end(),
                                   [](const SNamePress& press) { return press.m_nKey == kBackspaceKey; });
  // A press (or a key up) starts the wait anew; the press itself acts in its frame's order.
  if (!keys.m_bBackspace || pressed) {
    m_fHeldTime = 0.0f;
    m_fRepeatDelay = kFirstRepeatDelay;
    return false;
  }
  // The slack lets five summed 0.1 s steps reach the 0.5 s delay.
  m_fHeldTime += step;
  if (m_fHeldTime + kTimeSlack < m_fRepeatDelay) return false;
  // One character a frame at most: a long frame does not catch up on the repeats it spans.
  m_fHeldTime = std::min(m_fHeldTime - m_fRepeatDelay, kRepeatInterval - kTimeSlack);
  m_fRepeatDelay = kRepeatInterval;
  return RemoveLast();
}

CProfileNameInput::EResult CProfileNameInput::Step(float step, const SNameKeys& keys, ENameKeyboard keyboard) {
  // Runs before the presses; a fresh Backspace press among them resets the wait instead.
  bool removed = RepeatHeldBackspace(step, keys);
  bool appended = false;
  for (const SNamePress& press : keys.m_aPresses) {
    if (press.m_nKey == kBackspaceKey) {
      // A Backspace also drops any Russian key still waiting for its text.
      m_nKeyAwaitingText = 0;
      if (RemoveLast()) removed = true;
      continue;
    }
    const char* text = nullptr;
    const int32_t size = Accept(keys, press, keyboard, text);
    if (Append(text, size)) appended = true;
  }
  // A frame that both removed and appended answers REMOVED.
  if (removed) return REMOVED;
  return appended ? APPENDED : NOTHING;
}

}  // namespace Pannato
