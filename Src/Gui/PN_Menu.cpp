#include "Src/Gui/PN_Menu.h"

#include "Framework/App/ksModule.h"

namespace Pannato {

CMenu::CMenu() {
  using namespace Kestrom;
  m_aWantedModules = {MODULE_ASSET, MODULE_DEBUG, MODULE_INPUT, MODULE_SAVE, MODULE_RENDER};
}

}  // namespace Pannato
