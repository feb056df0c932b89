#pragma once

// Saves end with the C library's rename; the executables that use this get a rename of
// their own, so that a test can make that last step fail or stop the process right before
// it, as a crash or a full disk would.
enum class RenameMode { Normal, Fail, Crash };
extern RenameMode g_renameMode;

// Renames fail for the life of the scope.
class CFailingRename {
 public:
  CFailingRename() { g_renameMode = RenameMode::Fail; }
  ~CFailingRename() { g_renameMode = RenameMode::Normal; }
  CFailingRename(const CFailingRename&) = delete;
  CFailingRename& operator=(const CFailingRename&) = delete;
};
