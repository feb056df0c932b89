#pragma once

#include <string>

// The demo "osk.gcfg": every colour key and the cursor scale.
extern const char kOskConfig[];

// Writes the on-screen keyboard's folder "OSK" below folder: "osk.gcfg", the key, cursor
// and background textures, the font "osk.fnt" with its page, and the samples "press" and
// "fail". False when a file can't be written.
bool WriteOskFolder(const std::string& folder);
