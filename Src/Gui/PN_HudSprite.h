#pragma once

#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Kestrom {
class CLayout2D;
}

namespace Pannato {

// A HUD sprite: the named object of the layout as a sprite node of that name with a "2dmat"
// material; an object missing, or of another kind than a plain sprite, is fatal.
CSpriteLayoutObj* MakeHudSprite(const Kestrom::CLayout2D& layout, const char* object, const char* name);
// Draws the sprite with its size scaled about its centre.
void RenderScaled(CSpriteLayoutObj& sprite, float scaleX, float scaleY);

}  // namespace Pannato
