#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Fulcra/Core/CStr.h"

// What a handler receives: the block or key name, the value (keys only) and the two
// words given when the handler was registered.
struct SGcfgItem {
  const char* m_szName;
  const char* m_szValue;
  uintptr_t m_nUser1;
  uintptr_t m_nUser2;
};
using GcfgCallback = void (*)(const SGcfgItem& item);

// Reads the gcfg text format: lines of "key value" pairs (several per line between '|',
// or one whole rest of line after '@') and named blocks between "name {" and "}".
// Handlers are registered per block or key name at the depth the parser is at; a block
// handler may register handlers for its block, which go when the block closes. Keys and
// blocks inside a block without a handler are skipped.
class CGcfgParser {
 public:
  static const uint32_t kMaxHandlers = 256;
  static const uint32_t kMaxDepth = 16;
  static const uint32_t kMaxLineLength = 4094;

  // The parser that is parsing, for handlers that register more handlers.
  static CGcfgParser* GetCurrent() { return s_pCurrent; }

  // A null name makes the default handler of its kind.
  void AddKeyHandler(const char* name, GcfgCallback callback, uintptr_t user1 = 0, uintptr_t user2 = 0);
  void AddBlockBeginHandler(const char* name, GcfgCallback callback, uintptr_t user1 = 0, uintptr_t user2 = 0);
  void AddBlockEndHandler(const char* name, GcfgCallback callback, uintptr_t user1 = 0, uintptr_t user2 = 0);

  // False with the message in error when the file is missing or malformed.
  bool ParseFile(const char* path, SCharBuf error);

 private:
  enum class EKind { BlockBegin, BlockEnd, Key };
  struct SHandler {
    EKind m_eKind;
    bool m_bNamed;
    std::string m_szName;
    GcfgCallback m_pCallback;
    uintptr_t m_nUser1;
    uintptr_t m_nUser2;
    uint32_t m_nDepth;
  };

  void AddHandler(EKind kind, const char* name, GcfgCallback callback, uintptr_t user1, uintptr_t user2);
  bool ParseText(const std::vector<char>& text, SCharBuf& error);
  bool ParseLine(const std::string& line, SCharBuf& error);
  bool OnBlockBegin(const std::string& name, SCharBuf& error);
  bool OnBlockEnd(SCharBuf& error);
  void OnKey(const std::string& key, const std::string& value);
  int FindHandler(EKind kind, const std::string& name) const;
  void Call(int handler, const std::string& name, const char* value);

  static inline CGcfgParser* s_pCurrent = nullptr;

  std::vector<SHandler> m_aHandlers;
  int m_aBlockStack[kMaxDepth] = {};  // the handler that opened each block, -1 when none
  std::string m_aBlockNames[kMaxDepth];
  uint32_t m_nDepth = 0;
  int m_nLine = 1;
};
