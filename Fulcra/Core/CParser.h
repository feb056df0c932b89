#pragma once

#include <cstdint>

struct SVFSFile;

// Reads lines, words and quoted strings from a text file of the virtual file system.
// Results live in the parser's own buffer until the next read; a token of 255
// characters or more is fatal. A missing file only marks the parser failed, and reads
// from it give empty texts.
class CParser {
 public:
  static const uint32_t kLimit = 255;

  CParser() = default;
  ~CParser();
  CParser(const CParser&) = delete;
  CParser& operator=(const CParser&) = delete;

  void Open(const char* path);
  bool HasFailed() const { return m_bFailed; }

  // Up to a CR, which ends the line together with the LF after it.
  const char* ReadLine();
  // The text between the next two double quotes.
  const char* ReadQuoted();
  // The next word between blanks (space, tab, CR, LF).
  const char* ReadWord();
  int ReadInt();

 private:
  bool ReadChar(char& c);
  void Store(uint32_t& length, char c);
  void Close();

  SVFSFile* m_pFile = nullptr;
  char m_szBuffer[kLimit + 1] = {};
  bool m_bFailed = false;
};
