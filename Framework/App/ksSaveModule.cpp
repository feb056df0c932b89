#include "Framework/App/ksSaveModule.h"

namespace Kestrom {

CSaveModule* g_pSaveModule = nullptr;

CSaveModule::CSaveModule() : IModule("SaveModule", MODULE_SAVE) { g_pSaveModule = this; }

CSaveModule::~CSaveModule() { g_pSaveModule = nullptr; }

}  // namespace Kestrom
