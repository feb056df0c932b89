/*
 * Maps an SDL key event to a virtual-key code through a table indexed by scancode. The table is
 * built once at static initialisation, first from runs of consecutive scancodes and then from
 * single entries. Letters are decided by key code before the table is consulted, so they follow
 * the layout. With Num Lock off, keypad keys are looked up in a short list first, which shadows
 * the table's keypad digits.
 */
#include "Platform/Window/VirtualKeys.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <array>

namespace Platform {

namespace {

struct KeyCode {
  SDL_Scancode scancode;
  uint8_t virtualKey;
};

// clang-format off
const KeyCode kKeys[] = {
    {SDL_SCANCODE_RETURN, kVkReturn}, {SDL_SCANCODE_ESCAPE, kVkEscape}, {SDL_SCANCODE_BACKSPACE, kVkBack},
    {SDL_SCANCODE_TAB, kVkTab}, {SDL_SCANCODE_SPACE, 0x20}, {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_EQUALS, 0xBB}, {SDL_SCANCODE_LEFTBRACKET, 0xDB}, {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_BACKSLASH, 0xDC}, {SDL_SCANCODE_NONUSHASH, 0xDC}, {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_APOSTROPHE, 0xDE}, {SDL_SCANCODE_GRAVE, 0xC0}, {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_PERIOD, 0xBE}, {SDL_SCANCODE_SLASH, 0xBF}, {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C}, {SDL_SCANCODE_SCROLLLOCK, 0x91}, {SDL_SCANCODE_PAUSE, 0x13},
    {SDL_SCANCODE_INSERT, 0x2D}, {SDL_SCANCODE_HOME, 0x24}, {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_DELETE, 0x2E}, {SDL_SCANCODE_END, 0x23}, {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_RIGHT, 0x27}, {SDL_SCANCODE_LEFT, 0x25}, {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_UP, 0x26}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x90}, {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A}, {SDL_SCANCODE_KP_MINUS, 0x6D}, {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_ENTER, kVkReturn}, {SDL_SCANCODE_KP_0, 0x60}, {SDL_SCANCODE_KP_PERIOD, 0x6E},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2}, {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_LCTRL, kVkLeftControl}, {SDL_SCANCODE_LSHIFT, kVkLeftShift}, {SDL_SCANCODE_LALT, kVkLeftMenu},
    {SDL_SCANCODE_LGUI, 0x5B}, {SDL_SCANCODE_RCTRL, kVkRightControl}, {SDL_SCANCODE_RSHIFT, kVkRightShift},
    {SDL_SCANCODE_RALT, kVkRightMenu}, {SDL_SCANCODE_RGUI, 0x5C},
};
// clang-format on

// The keypad with Num Lock off: Home, Up, Page Up, Left, Clear, Right, End, Down, Page Down,
// Insert and Delete.
const KeyCode kKeypadNavigation[] = {
    {SDL_SCANCODE_KP_7, 0x24}, {SDL_SCANCODE_KP_8, 0x26}, {SDL_SCANCODE_KP_9, 0x21},      {SDL_SCANCODE_KP_4, 0x25},
    {SDL_SCANCODE_KP_5, 0x0C}, {SDL_SCANCODE_KP_6, 0x27}, {SDL_SCANCODE_KP_1, 0x23},      {SDL_SCANCODE_KP_2, 0x28},
    {SDL_SCANCODE_KP_3, 0x22}, {SDL_SCANCODE_KP_0, 0x2D}, {SDL_SCANCODE_KP_PERIOD, 0x2E},
};

// Runs of scancodes whose codes follow one another.
struct KeyRun {
  // first and last are both inclusive; first gets firstVirtualKey and each later scancode one
  // more, so F24 in the F13 run gets 0x7C + 11 = 0x87.
  SDL_Scancode first;
  SDL_Scancode last;
  uint8_t firstVirtualKey;
};

// The digits take two runs because SDL's scancode for 0 comes after the one for 9, while the code
// '0' comes before '1'.
const KeyRun kRuns[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, 'A'},      {SDL_SCANCODE_1, SDL_SCANCODE_9, '1'},
    {SDL_SCANCODE_0, SDL_SCANCODE_0, '0'},      {SDL_SCANCODE_F1, SDL_SCANCODE_F12, 0x70},
    {SDL_SCANCODE_F13, SDL_SCANCODE_F24, 0x7C}, {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, 0x61},
};

std::array<uint8_t, SDL_NUM_SCANCODES> BuildTable() {
  std::array<uint8_t, SDL_NUM_SCANCODES> table{};
  for (const KeyRun& run : kRuns) {
    for (int code = run.first; code <= run.last; ++code) {
      table[static_cast<size_t>(code)] = static_cast<uint8_t>(run.firstVirtualKey + (code - run.first));
    }
  }
  // Single entries are written after the runs, so a scancode in both would keep its single code;
  // keypad 0 (0x60) is covered only here. Scancodes in no list stay 0, the result for keys without
  // a code.
  for (const KeyCode& key : kKeys) table[key.scancode] = key.virtualKey;
  return table;
}

// The {} in BuildTable zero-fills every scancode slot before any run or entry is written.
const std::array<uint8_t, SDL_NUM_SCANCODES> kTable = BuildTable();

}  // namespace

uint8_t VirtualKeyFromSDL(int scancode, int keycode, uint16_t modifiers) {
  // Chosen by key code, not position: SDLK_c gives 'A' + 2 = 'C' wherever the layout puts it. A
  // key on a letter position whose key code is not a letter falls through to the table and gets
  // the letter of its position.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<uint8_t>('A' + (keycode - SDLK_a));
  // Checked before both the keypad list and the table index; a negative or too-large scancode
  // gives 0.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  // With KMOD_NUM clear, keypad 9 gives 0x21 (Page Up) instead of the table's 0x61 + 8 = 0x69.
  // Keypad keys missing from the list, such as Enter, still come from the table.
  if ((modifiers & KMOD_NUM) == 0) {
    for (const KeyCode& key : kKeypadNavigation) {
      if (key.scancode == scancode) return key.virtualKey;
    }
  }
  return kTable[static_cast<size_t>(scancode)];
}

}  // namespace Platform
