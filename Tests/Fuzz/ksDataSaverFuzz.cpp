// Any bytes as the program's save, loaded through the data saver with no box prepared, so
// that every question answers at once: the saver loads them, or it reports the damage once
// and keeps the bytes aside, the record as it was; nothing else.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksSaveInfo.h"

namespace {

class CCountingSaver : public Kestrom::CDataSaver {
 public:
  using CDataSaver::CDataSaver;
  int ShowMessageModal(const char* title, const char* text, const char* first, const char* second) override {
    ++m_nQuestions;
    return CDataSaver::ShowMessageModal(title, text, first, second);
  }
  int m_nQuestions = 0;
};

// The user data folder of this run: a fresh temporary folder, removed at exit (kept alive
// for that, past the statics' destruction).
const std::string& UserData() {
  static const std::string* folder = [] {
    std::string path = (std::filesystem::temp_directory_path() / "ksDataSaverFuzzXXXXXX").string();
    if (mkdtemp(path.data()) == nullptr) abort();
    setenv("APPDATA", path.c_str(), 1);
    atexit([] { std::filesystem::remove_all(UserData()); });
    return new std::string(path);
  }();
  return *folder;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string saves = UserData() + "/Pannato/Saves/";
  CCountingSaver saver("Pannato", Kestrom::CSaveInfo::kRecordSize, true);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(saves + "savegame.sav", std::ios::binary) << bytes;
  // A failed load leaves the record as it was.
  uint8_t* record = static_cast<uint8_t*>(saver.GetRecord());
  memset(record, 0x5A, Kestrom::CSaveInfo::kRecordSize);
  if (saver.Load()) {
    if (saver.m_nQuestions != 0) __builtin_trap();
  } else if (saver.m_nQuestions != 1 || ReadFile(saves + "savegame.sav.damaged") != bytes ||
             std::count(record, record + Kestrom::CSaveInfo::kRecordSize, 0x5A) != Kestrom::CSaveInfo::kRecordSize) {
    __builtin_trap();
  }
  return 0;
}
