#pragma once

#include <cstdint>

namespace Kestrom {

// The pictures of keys and mouse buttons that a font shows in text in place of a character
// (the font resource's "BindImages"), in "Icons\Textures\": each file and the code it stands
// for. Letter keys stand for their upper-case letter; the letter case of the file names is
// the content's own.
struct SKeyIcon {
  const char* m_szFile;
  uint8_t m_nCode;
};

inline constexpr const char* kKeyIconDirectory = "Icons\\Textures\\";

inline constexpr SKeyIcon kKeyIcons[] = {
    // clang-format off
    {"PC_space.bmp", 0x20},       {"PC_mouse_active.bmp", 0x2E}, {"PC_mouse_active2.bmp", 0x2C},
    {"PC_mouse.bmp", 0x2F},       {"PC_enter.bmp", 0x30},        {"Delete.bmp", 0x39},
    {"PC_arrow_up.bmp", 0x38},    {"PC_arrow_right.bmp", 0x36},  {"PC_arrow_left.bmp", 0x34},
    {"PC_arrow_down.bmp", 0x35},  {"PC_arrows.bmp", 0x2A},       {"Esc.bmp", 0x31},
    {"PgUp.bmp", 0x32},           {"PgDwn.bmp", 0x33},           {"q.bmp", 0x51},
    {"w.bmp", 0x57},              {"E.bmp", 0x45},               {"R.bmp", 0x52},
    {"T.bmp", 0x54},              {"y.bmp", 0x59},               {"U.bmp", 0x55},
    {"I.bmp", 0x49},              {"O.bmp", 0x4F},               {"P.bmp", 0x50},
    {"A.bmp", 0x41},              {"S.bmp", 0x53},               {"D.bmp", 0x44},
    {"F.bmp", 0x46},              {"G.bmp", 0x47},               {"h.bmp", 0x48},
    {"J.bmp", 0x4A},              {"K.bmp", 0x4B},               {"L.bmp", 0x4C},
    {"z.bmp", 0x5A},              {"x.bmp", 0x58},               {"C.bmp", 0x43},
    {"v.bmp", 0x56},              {"B.bmp", 0x42},               {"N.bmp", 0x4E},
    // clang-format on
    {"M.bmp", 0x4D},
};

}  // namespace Kestrom
