// Any bytes as frames of the keyboard for the profile name: the first byte picks English or
// Russian, then each frame is a key code, a byte of flags and up to four bytes of typed text
// (valid or broken UTF-8). The name stays within nine characters and nineteen bytes of whole
// UTF-8 characters, Backspace takes back exactly the bytes of the last character, and the
// record's field receives the name unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Src/Gui/PN_ProfileNameInput.h"

namespace {

enum EFlag : uint8_t { kBackspace = 1, kShift = 2, kControl = 4, kAlt = 8, kTyped = 16 };

void Check(const Pannato::CProfileNameInput& input, const std::vector<std::string>& characters) {
  std::string expected;
  for (const std::string& character : characters) expected += character;
  if (std::string(input.GetText()) != expected) __builtin_trap();
  if (input.GetLength() != int32_t(characters.size()) || input.GetLength() > Pannato::CProfileNameInput::kMaxCharacters)
    __builtin_trap();
  if (input.GetByteCount() != int32_t(expected.size()) || input.GetByteCount() > Pannato::CProfileNameInput::kMaxBytes)
    __builtin_trap();
  for (const std::string& character : characters) {
    if (Pannato::SingleUtf8Character(character.c_str()) != int32_t(character.size())) __builtin_trap();
  }
  char field[Pannato::kProfileNameSize];
  input.StoreIn(field);
  if (std::strcmp(field, expected.c_str()) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t language = data[0] & 1 ? Pannato::CProfileNameInput::kRussian : 0;
  Pannato::CProfileNameInput input;
  std::vector<std::string> characters;
  for (size_t at = 1; at + 2 <= size;) {
    Pannato::SNameKeys keys;
    const uint8_t key = data[at];
    const uint8_t flags = data[at + 1];
    at += 2;
    keys.m_bBackspace = flags & kBackspace;
    keys.m_bShift = flags & kShift;
    keys.m_bControl = flags & kControl;
    keys.m_bAlt = flags & kAlt;
    char typed[5] = {};
    const size_t textSize = std::min<size_t>(flags >> 5, std::min<size_t>(4, size - at));
    std::memcpy(typed, data + at, textSize);
    at += textSize;
    keys.m_aPresses.push_back({key, flags & kTyped ? typed : nullptr});
    const std::string before = input.GetText();
    switch (input.Step(0.2f, keys, language)) {
      case Pannato::CProfileNameInput::REMOVED:
        characters.pop_back();
        break;
      case Pannato::CProfileNameInput::APPENDED:
        characters.push_back(std::string(input.GetText()).substr(before.size()));
        break;
      case Pannato::CProfileNameInput::NOTHING:
        if (before != input.GetText()) __builtin_trap();
        break;
    }
    Check(input, characters);
  }
  return 0;
}
