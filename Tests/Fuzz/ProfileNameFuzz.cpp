// Any bytes as frames of the keyboard for the profile name: the first byte picks English or
// Russian, then each frame is a key code, a byte of flags and up to four bytes of typed text
// (valid or broken UTF-8). The name stays within nine characters and nineteen bytes of whole
// UTF-8 characters, a frame only takes back whole characters from its end (one at most, for
// its Backspace press or a Backspace held on) and adds whole characters after them, and the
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

// What a frame made of the name: at most the given count of the characters before it taken
// back from the end, and whole characters added after them.
std::vector<std::string> AfterFrame(const std::vector<std::string>& before, const std::string& text,
                                    size_t mayTakeBack) {
  std::vector<std::string> after;
  size_t kept = 0;
  for (const std::string& character : before) {
    if (text.compare(kept, character.size(), character) != 0) break;
    after.push_back(character);
    kept += character.size();
  }
  if (after.size() + mayTakeBack < before.size()) __builtin_trap();
  while (kept < text.size()) {
    const int32_t size = Pannato::SingleUtf8Character(text.c_str() + kept);
    if (size <= 0) __builtin_trap();
    after.push_back(text.substr(kept, size_t(size)));
    kept += size_t(size);
  }
  return after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Pannato::ENameKeyboard keyboard =
      data[0] & 1 ? Pannato::ENameKeyboard::kRussian : Pannato::ENameKeyboard::kLatin;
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
    if (input.Step(0.2f, keys, keyboard) == Pannato::CProfileNameInput::NOTHING && before != input.GetText()) {
      __builtin_trap();
    }
    characters = AfterFrame(characters, input.GetText(), key == 8 || keys.m_bBackspace ? 1 : 0);
    Check(input, characters);
  }
  return 0;
}
