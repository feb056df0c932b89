#include "Src/Gui/PN_HudSprite.h"

#include "Framework/Scene/ks2DMaterial.h"
#include "Src/Gui/PN_GuiResources.h"

namespace Pannato {

CSpriteLayoutObj* MakeHudSprite(const Kestrom::CLayout2D& layout, const char* object, const char* name) {
  auto* sprite = new CSpriteLayoutObj(name, &FindLayoutObject(layout, object));
  sprite->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  return sprite;
}

void RenderScaled(CSpriteLayoutObj& sprite, float scaleX, float scaleY) {
  sprite.m_Scale = {scaleX, scaleY, 1.0f, 0.0f};
  sprite.Render();
}

}  // namespace Pannato
