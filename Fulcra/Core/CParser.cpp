/*
 * Reads a document file through the virtual file system one character at a time. It returns lines,
 * quoted strings and whitespace-separated words in one shared buffer, which the next read
 * overwrites. Every reader returns an empty string once the file is closed or has ended.
 */
#include "Fulcra/Core/CParser.h"

#include <cstdlib>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"

namespace {

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

CParser::~CParser() { Close(); }

void CParser::Open(const char* path) {
  Close();
  m_pFile = CVFS::Get()->Open(path, EContentKind::Document);
  // A failed open leaves no file, so later reads return empty strings.
  m_bFailed = m_pFile == nullptr;
}

void CParser::Close() {
  if (m_pFile) CVFS::Get()->Close(m_pFile);
  m_pFile = nullptr;
}

// A failed or short read, or having no open file, counts as the end of the text.
bool CParser::ReadChar(char& c) { return m_pFile && CVFS::Get()->Read(m_pFile, &c, 1, false) == 1; }

void CParser::Store(uint32_t& length, char c) {
  // The terminator always fits: a token may hold kLimit - 1 characters, and one more is fatal.
  if (length + 1 >= kLimit) {
    Close();
    FATAL("Out of buffer space");
  }
  m_szBuffer[length++] = c;
  m_szBuffer[length] = '\0';
}

// A CR that no LF follows still ends the line; the byte after it is left for the next.
const char* CParser::ReadLine() {
  uint32_t length = 0;
  m_szBuffer[0] = '\0';
  char c = 0;
  while (ReadChar(c) && c != '\r') Store(length, c);
  // Skip needs an open file, and the successful ReadChar guarantees there is one.
  if (c == '\r' && ReadChar(c) && c != '\n') CVFS::Get()->Skip(m_pFile, -1);
  return m_szBuffer;
}

const char* CParser::ReadQuoted() {
  uint32_t length = 0;
  m_szBuffer[0] = '\0';
  char c = 0;
  // Everything up to the opening quote is dropped; a missing closing quote takes the rest of the
  // file.
  while (ReadChar(c) && c != '"') {
  }
  while (ReadChar(c) && c != '"') Store(length, c);
  return m_szBuffer;
}

const char* CParser::ReadWord() {
  uint32_t length = 0;
  m_szBuffer[0] = '\0';
  char c = 0;
  bool more = ReadChar(c);
  while (more && IsWhitespace(c)) more = ReadChar(c);
  // The whitespace character that ends the word is consumed as well.
  for (; more && !IsWhitespace(c); more = ReadChar(c)) Store(length, c);
  return m_szBuffer;
}

// An empty or non-numeric word gives 0.
int CParser::ReadInt() { return static_cast<int>(strtol(ReadWord(), nullptr, 10)); }
