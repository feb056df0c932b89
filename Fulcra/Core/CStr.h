#pragma once

#include <cstddef>
#include <cstdint>

// ASCII upper-case table ('a'..'z' only) behind every case-insensitive key.
extern const unsigned char ToUpperTable[256];

// The engine's heap string. Capacity is always (length + 32) with the low five bits
// cleared, grows only, and the text is always NUL-terminated. Split keeps its parts
// apart from the text: later edits of the text leave them as they were.
class CStr {
 public:
  static const uint32_t kToEnd = 0x80000000u;

  CStr();
  CStr(const char* text);  // NOLINT: implicit, as text is passed everywhere
  CStr(const CStr& other);
  ~CStr();

  static CStr Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

  void Reserve(uint32_t length);
  void SetLength(uint32_t length);
  void Clear();

  CStr& operator=(const CStr& other);
  CStr& operator+=(const char* text);
  CStr& operator+=(const CStr& other);
  CStr& operator+=(char c);
  CStr operator+(const char* text) const;
  CStr operator+(const CStr& other) const;
  bool operator==(const char* text) const;
  bool operator==(const CStr& other) const;

  bool IsEmpty() const { return m_nLength == 0; }
  uint32_t GetLength() const { return m_nLength; }
  uint32_t GetCapacity() const { return m_nCapacity; }
  const char* GetText() const { return m_pText; }
  char* GetAt(uint32_t index) { return m_pText + index; }
  const char* GetAt(uint32_t index) const { return m_pText + index; }

  CStr Mid(uint32_t start, uint32_t count) const;
  CStr DropRight(uint32_t count) const;
  void DeleteAt(uint32_t index);
  void Replace(uint32_t pos, uint32_t count, const CStr& other);
  void Replace(char from, char to);
  void MakeUpper();

  int32_t Find(const char* sub) const;
  int32_t Find(char c) const;
  int32_t FindNoCase(char c) const;
  int32_t FindNoCase(const char* sub) const;
  int32_t ReverseFind(const char* sub) const;
  int32_t ReverseFindNoCase(const char* sub) const;
  CStr LeftOfLastNoCase(const char* sub) const;
  CStr RightOfFirstNoCase(const char* sub) const;

  void Split(char delimiter);
  const CStr& GetPart(uint32_t index) const;
  uint32_t GetPartCount() const { return m_nPartCount; }

  int ToInt() const;
  float ToFloat() const;

 private:
  void Assign(const char* text, uint32_t length);
  CStr Upper() const;

  uint32_t m_nLength;
  uint32_t m_nCapacity;
  char* m_pText;
  uint32_t m_nPartCount;
  CStr* m_pParts;
};

// A view of a caller's fixed character array; formatting and appending truncate and
// always terminate.
struct SCharBuf {
  template <size_t N>
  explicit SCharBuf(char (&array)[N]) : size(N), data(array) {}
  SCharBuf(char* array, uint32_t arraySize) : size(arraySize), data(array) {}

  char* Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  char* Append(const char* text);

  uint32_t size;
  char* data;
};

// Appends to the text in a 512-byte array, cut at 511 characters.
void StrAppend512(char (&destination)[512], const char* source);
// Copies a directory path and ends it with '\' unless it is empty or already ends so.
void AppendBackslash(char* destination, size_t destinationSize, const char* source);
// Upper-case copy through ToUpperTable, at most size - 1 characters, always terminated.
void FoldKey(const char* source, char* destination, size_t size);
void FoldName(const char* source, char (&destination)[4096]);
