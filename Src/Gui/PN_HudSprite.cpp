/*
 * Turns one layout object into a drawable HUD sprite and draws it at a chosen size; the kind check
 * comes before anything is allocated.
 */
#include "Src/Gui/PN_HudSprite.h"

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Fulcra/Core/Error.h"
#include "Src/Gui/PN_GuiResources.h"

namespace Pannato {

CSpriteLayoutObj* MakeHudSprite(const Kestrom::CLayout2D& layout, const char* object, const char* name) {
  Kestrom::SLayoutObject& picture = FindLayoutObject(layout, object);
  if (picture.m_nKind != Kestrom::SLayoutObject::kSprite) FATAL("Layout object \"%s\" is no sprite", object);
  auto* sprite = new CSpriteLayoutObj(name, &picture);
  sprite->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  return sprite;
}

void RenderScaled(CSpriteLayoutObj& sprite, float scaleX, float scaleY) {
  // Set before every draw, so each call passes the size it wants; the third component stays 1.
  sprite.m_Scale = {scaleX, scaleY, 1.0f, 0.0f};
  sprite.Render();
}

}  // namespace Pannato
