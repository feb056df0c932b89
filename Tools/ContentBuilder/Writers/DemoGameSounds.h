#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The game's 57 effect sounds as short Ogg Vorbis files "Sounds/Game/<name>.ogg", named as
// the game's sound table names them and listed in "App/Configs/GameSounds.xml", each made
// to sound like what it names: clicks and pops for buttons and taking, knocks and clacks for
// putting down, bells for orders, money and finished cooking, arpeggios and fanfares for
// purchases, stars and the day's end, hisses for burning and the hot grill. The loops (meat
// sizzling, fries bubbling in fat, a simmering pot, the coffee machine, wine pouring) are
// mixed round their own length, so they repeat without a seam.
std::vector<SArchiveFile> MakeDemoGameSounds();

// Whether the named sound is one of those loops.
bool IsDemoGameSoundLoop(const char* name);
