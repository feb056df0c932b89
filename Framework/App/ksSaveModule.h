#pragma once

#include <cstdint>
#include <memory>

#include "Framework/App/ksModule.h"

namespace Kestrom {

class CDataSaver;

// The module through which the program loads and saves its record: it holds the data saver
// that the save information sets up, and deletes it when it stops. It runs for the whole
// program.
class CSaveModule : public IModule {
 public:
  CSaveModule();
  ~CSaveModule() override;

  // A saver in the folder named by the title (cleaned of the characters file names can't
  // hold), of that record size and overwrite flag, in place of the one before.
  void CreateDataSaver(const char* title, uint32_t recordSize, bool overwrite);
  // Null until the save information set one up.
  CDataSaver* GetDataSaver() const { return m_pDataSaver.get(); }
  // False without a saver.
  bool Load() const;
  bool Save() const;

 protected:
  void OnStop() override;

 private:
  std::unique_ptr<CDataSaver> m_pDataSaver;
};

extern CSaveModule* g_pSaveModule;

// The saver while the save module runs and holds one, else null.
CDataSaver* GetRunningDataSaver();

}  // namespace Kestrom
