/*
 * Steps CProfileNameInput frame by frame with SNameKeys, which carry the presses of the frame (a
 * key code and an optional typed UTF-8 text), the modifier flags and a held-Backspace flag,
 * together with the keyboard layout in use. The cases check that the Latin keyboard takes key
 * codes while the Russian one takes the typed text, that Backspace acts in its place among a
 * frame's presses, the nine-character and byte limits, and the repeat timing of a held Backspace.
 * TypedAt turns timed key holds into frames at a chosen rate, to show that a press counts once
 * whatever the frame rate. SingleUtf8Character is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Src/Gui/PN_ProfileNameInput.h"

using Pannato::CProfileNameInput;
using Pannato::SNameKeys;

namespace {

const Pannato::ENameKeyboard kLatin = Pannato::ENameKeyboard::kLatin;
const Pannato::ENameKeyboard kRussian = Pannato::ENameKeyboard::kRussian;

// A single press with no typed text unless one is given.
SNameKeys Key(uint8_t key, const char* typed = nullptr) {
  SNameKeys keys;
  keys.m_aPresses.push_back({key, typed});
  return keys;
}

// Several presses in one frame.
SNameKeys Keys(std::vector<Pannato::SNamePress> presses) {
  SNameKeys keys;
  keys.m_aPresses = std::move(presses);
  return keys;
}

// Each entry of frames is passed to one Step call, in order.
struct SNameCase {
  const char* what;
  Pannato::ENameKeyboard keyboard;
  std::vector<SNameKeys> frames;
  const char* name;
};

// The modifiers apply to every press of that frame.
SNameKeys With(SNameKeys keys, bool shift, bool control, bool alt) {
  keys.m_bShift = shift, keys.m_bControl = control, keys.m_bAlt = alt;
  return keys;
}

}  // namespace

TEST(ProfileNameInputTest, KeysAppendWhatTheLanguageTakes) {
  // The Latin cases show that Key('A') appends "A" with or without Shift, and that any typed text
  // is ignored; 219 and 190 are punctuation key codes, and 8 is Backspace.
  const SNameCase cases[] = {
      {"letters and digits", kLatin, {Key('A'), Key('D'), Key('7')}, "AD7"},
      {"Shift+digit appends nothing", kLatin, {With(Key('1'), true, false, false)}, ""},
      {"Shift+letter gives the capital", kLatin, {With(Key('A'), true, false, false)}, "A"},
      {"Control and Alt block the key",
       kLatin,
       {With(Key('A'), false, true, false), With(Key('A'), false, false, true)},
       ""},
      {"other keys are ignored", kLatin, {Key(219, "x"), Key(' '), Key(0x70)}, ""},
      {"en takes the key, not the text", kLatin, {Key('A', "ф")}, "A"},
      {"ru takes the text", kRussian, {Key('A', "ф")}, "ф"},
      {"ru takes the punctuation keys", kRussian, {Key(219, "х"), Key(190, "ю")}, "хю"},
      {"ru without a text appends nothing", kRussian, {Key('A')}, ""},
      {"ru refuses the Backspace character", kRussian, {Key('A', "\b")}, ""},
      {"ru refuses broken UTF-8", kRussian, {Key('A', "\xD1"), Key('B', "\x84"), Key('C', "\xC0\xAF")}, ""},
      {"ru refuses two characters at once", kRussian, {Key('A', "фф")}, ""},
      {"Backspace key code appends nothing", kLatin, {Key(8)}, ""},
      {"every press of a frame, in order", kLatin, {Keys({{'A'}, {'D'}, {'A'}}), Keys({{'7'}, {'X'}})}, "ADA7X"},
      {"ru: every press of a frame with its text", kRussian, {Keys({{'F', "а"}, {'L', "д"}, {'F', "а"}})}, "ада"},
      {"ru: a text a frame after its key", kRussian, {Key('A'), Key(0, "ф"), Keys({{'B'}, {0, "и"}})}, "фи"},
      {"ru: a text without a letter key", kRussian, {Key(0, "ф"), Keys({{' '}, {0, "ф"}})}, ""},
      {"en: a text without a key", kLatin, {Key(0, "a")}, ""},
      {"each Backspace press takes one back", kLatin, {Keys({{'A'}, {'B'}, {'C'}, {'D'}}), Keys({{8}, {8}, {8}})}, "A"},
      {"quick Backspace taps a frame apart", kLatin, {Keys({{'A'}, {'B'}, {'C'}}), Key(8), Key(8)}, "A"},
      {"a letter after Backspace in its frame", kLatin, {Keys({{'A'}, {'B'}}), Keys({{8}, {'C'}})}, "AC"},
      {"a letter before Backspace in its frame", kLatin, {Keys({{'A'}, {'B'}}), Keys({{'C'}, {8}})}, "AB"},
      {"Backspace on an empty name, then a letter", kLatin, {Keys({{8}, {'A'}})}, "A"},
      {"ru: Backspace between letters with their texts", kRussian, {Keys({{'F', "а"}, {8}, {'L', "д"}})}, "д"},
  };
  for (const SNameCase& c : cases) {
    CProfileNameInput input;
    // Every frame takes 16 ms, far short of the half second a held Backspace needs before it
    // repeats.
    for (const SNameKeys& frame : c.frames) input.Step(0.016f, frame, c.keyboard);
    EXPECT_STREQ(input.GetText(), c.name) << c.what;
  }
}

TEST(ProfileNameInputTest, NameStaysWithinNineCharactersAndNineteenBytes) {
  CProfileNameInput english;
  for (int i = 0; i < 10; ++i) english.Step(0.016f, Key('A'), kLatin);
  EXPECT_STREQ(english.GetText(), "AAAAAAAAA") << "a tenth character is refused";

  CProfileNameInput cyrillic;
  // "ж" takes two bytes, so nine characters fill 18 bytes.
  for (int i = 0; i < 10; ++i) cyrillic.Step(0.016f, Key('A', "ж"), kRussian);
  EXPECT_EQ(cyrillic.GetLength(), 9);
  EXPECT_EQ(cyrillic.GetByteCount(), 18);

  CProfileNameInput euros;
  // Each "€" takes three bytes: 6 x 3 = 18, and a seventh would make 21.
  for (int i = 0; i < 7; ++i) euros.Step(0.016f, Key('E', "€"), kRussian);
  EXPECT_EQ(euros.GetLength(), 6) << "a seventh euro would need 21 bytes";
  EXPECT_EQ(euros.GetByteCount(), 18);
  char field[Pannato::kProfileNameSize];
  // The field is filled with 'x' first, so the checks below show that StoreIn writes the
  // terminator itself.
  std::memset(field, 'x', sizeof(field));
  euros.StoreIn(field);
  EXPECT_STREQ(field, "€€€€€€");
  EXPECT_EQ(field[Pannato::kProfileNameSize - 1], 0);
}

TEST(ProfileNameInputTest, HeldBackspaceRepeatsAfterHalfASecondThenEveryTenth) {
  CProfileNameInput input;
  // Two-byte and one-byte characters alternate, so the byte check below can tell which character a
  // removal took.
  for (const char* letter : {"ф", "A", "х", "B", "ц", "C", "ч"}) input.Step(0.016f, Key('A', letter), kRussian);
  ASSERT_EQ(input.GetLength(), 7);
  SNameKeys held;
  // The held flag with no press cannot start a removal; frame 1 carries both the press of key 8
  // and the flag.
  held.m_bBackspace = true;
  SNameKeys pressed = Key(8);
  pressed.m_bBackspace = true;
  std::vector<int> removals;
  for (int frame = 1; frame <= 16; ++frame) {
    const int32_t bytes = input.GetByteCount();
    if (input.Step(0.05f, frame == 1 ? pressed : held, kRussian) == CProfileNameInput::REMOVED) {
      removals.push_back(frame);
      // For example, removing "ч" at index 6 leaves length 6, which is even, and 2 bytes are gone;
      // removing "C" leaves length 5 and 1 byte.
      EXPECT_EQ(bytes - input.GetByteCount(), input.GetLength() % 2 == 0 ? 2 : 1) << "frame " << frame;
    }
  }
  // Frame 1 removes by the press; at 0.05 s a frame, the half second is reached 10 frames later,
  // at frame 11, and then every 0.1 s, that is every 2 frames, at 13 and 15. 7 - 4 leaves 3
  // characters.
  EXPECT_EQ(removals, (std::vector<int>{1, 11, 13, 15}));
  EXPECT_STREQ(input.GetText(), "фAх");
}

namespace {

// A key of the hand: down and up again, in milliseconds from its start.
struct SHeldKey {
  uint8_t key;
  double downMs, upMs;
};

// The name the hand leaves, read as the keyboard gives it to frames of the rate: each frame
// takes the presses since the frame before, and Backspace counts as down when it is down at
// the frame or went down since the frame before.
std::string TypedAt(int framesPerSecond, const std::vector<SHeldKey>& hand) {
  // Frames run until a second after the last release, so any repeat still due has time to happen.
  const double frameMs = 1000.0 / framesPerSecond;
  double lastUp = 0.0;
  for (const SHeldKey& held : hand) lastUp = std::max(lastUp, held.upMs);
  CProfileNameInput input;
  for (double start = 0.0; start <= lastUp + 1000.0; start += frameMs) {
    const double end = start + frameMs;
    SNameKeys keys;
    for (const SHeldKey& held : hand) {
      const bool wentDown = held.downMs >= start && held.downMs < end;
      if (wentDown) keys.m_aPresses.push_back({held.key, nullptr});
      // For example, at 10 frames a second, a Backspace down at 90 and up at 190 sets the flag in
      // frame [0, 100) but not in [100, 200), because it was released before 200.
      if (held.key == 8 && (wentDown || (held.downMs < end && held.upMs >= end))) keys.m_bBackspace = true;
    }
    input.Step(float(frameMs / 1000.0), keys, kLatin);
  }
  return input.GetText();
}

// The keys one after another, each held for its time, the next going down the gap after.
std::vector<SHeldKey> Presses(const char* keys, double firstMs, double holdMs, double gapMs) {
  std::vector<SHeldKey> hand;
  double at = firstMs;
  for (const char* key = keys; *key; ++key, at += holdMs + gapMs) hand.push_back({uint8_t(*key), at, at + holdMs});
  return hand;
}

}  // namespace

TEST(ProfileNameInputTest, OnePressTakesBackOneLetterWhateverItsLengthAndTheFrameRate) {
  const struct {
    double holdMs;
    const char* name;
  } holds[] = {{40, "ABCDEFGH"},  {100, "ABCDEFGH"}, {150, "ABCDEFGH"},
               {450, "ABCDEFGH"}, {600, "ABCDEFG"},  {1000, "ABC"}};
  for (const auto& hold : holds) {
    for (int framesPerSecond : {10, 60}) {
      // The name typed first, then Backspace held from 90 ms, across frame changes.
      std::vector<SHeldKey> hand = Presses("ABCDEFGHI", 0, 1, 1);
      // For example, held 600 ms, the press removes "I" and one repeat about half a second later
      // removes "H"; held 1000 ms, the press and five repeats leave "ABC".
      hand.push_back({8, 90, 90 + hold.holdMs});
      EXPECT_EQ(TypedAt(framesPerSecond, hand), hold.name)
          << "Backspace held " << hold.holdMs << " ms at " << framesPerSecond << " frames a second";
    }
  }
  const struct { double holdMs, gapMs; } typings[] = {{4, 1}, {80, 30}, {100, 50}, {120, 10}, {150, 40}};
  for (const auto& typing : typings) {
    for (int framesPerSecond : {10, 60}) {
      // Two Backspaces must remove "X" and then "A" whatever the hold and gap, since no hold here
      // reaches the half-second repeat.
      EXPECT_EQ(TypedAt(framesPerSecond, Presses("ADAX\b\bM", 90, typing.holdMs, typing.gapMs)), "ADM")
          << "keys held " << typing.holdMs << " ms at " << framesPerSecond << " frames a second";
    }
  }
}

TEST(ProfileNameInputTest, SingleUtf8CharacterMeasuresOneWholeCharacter) {
  const struct {
    const char* text;
    int32_t size;
  } cases[] = {{"a", 1},
               {"ф", 2},
               {"€", 3},
               {"\xF0\x9F\x8D\x94", 4},
               {"", 0},
               {nullptr, 0},
               {"ab", 0},
               {"\b", 0},
               {"\x80", 0},
               {"\xE2\x82", 0},
               {"\xED\xA0\x80", 0},
               {"\xF4\x90\x80\x80", 0}};
  // A non-zero size is returned only for exactly one whole character; the zero cases are empty,
  // null, two characters, a control character and malformed sequences.
  for (const auto& c : cases) EXPECT_EQ(Pannato::SingleUtf8Character(c.text), c.size) << (c.text ? c.text : "null");
}
