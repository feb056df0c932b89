/*
 * Implements the save module. Its single data saver is made from a title, replaced on each call,
 * used by Load and Save, and deleted when the module stops.
 */
#include "Framework/App/ksSaveModule.h"

#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Fulcra/Core/CStr.h"

namespace Kestrom {

CSaveModule* g_pSaveModule = nullptr;

CSaveModule::CSaveModule() : IModule("SaveModule", MODULE_SAVE) { g_pSaveModule = this; }

CSaveModule::~CSaveModule() { g_pSaveModule = nullptr; }

void CSaveModule::CreateDataSaver(const char* title, uint32_t recordSize, bool overwrite) {
  const CStr folder = MakeSaveFileName(title);
  // The old saver is destroyed before the new one is built, so two savers never exist at once.
  m_pDataSaver.reset();
  m_pDataSaver = std::make_unique<CDataSaver>(folder.GetText(), recordSize, overwrite);
}

// Each returns false without a saver, and otherwise the saver's own result.
bool CSaveModule::Load() const { return m_pDataSaver && m_pDataSaver->Load(); }

bool CSaveModule::Save() const { return m_pDataSaver && m_pDataSaver->Save(); }

void CSaveModule::OnStop() { m_pDataSaver.reset(); }

CDataSaver* GetRunningDataSaver() {
  // A saver created before the module started is not returned until the module runs.
  return g_pSaveModule && g_pSaveModule->IsRunning() ? g_pSaveModule->GetDataSaver() : nullptr;
}

}  // namespace Kestrom
