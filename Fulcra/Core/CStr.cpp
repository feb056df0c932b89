/*
 * Implements CStr, a growable text that owns a heap buffer always ended by a NUL, with its
 * capacity rounded to blocks of 32, together with search, cut and split helpers and number parsing
 * that ignores the process locale. Split stores its parts inside the string, in m_pParts, and
 * GetPart reads them back, so Split has to run before GetPart. Upper-casing uses ToUpperTable, and
 * the SCharBuf helpers fill fixed-size buffers with truncation.
 */
#include "Fulcra/Core/CStr.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <functional>
#include <locale.h>

#include "Fulcra/Core/Error.h"

// Each byte maps to itself except 'a'..'z', so bytes above 0x7F never change, whatever the locale.
const unsigned char ToUpperTable[256] = {
// clang-format off
#define ROW(base)                                                                                  \
  base + 0, base + 1, base + 2, base + 3, base + 4, base + 5, base + 6, base + 7, base + 8,        \
      base + 9, base + 10, base + 11, base + 12, base + 13, base + 14, base + 15
    ROW(0x00), ROW(0x10), ROW(0x20), ROW(0x30), ROW(0x40), ROW(0x50),
    // 0x60..0x7F: 'a'..'z' become 'A'..'Z'
    0x60, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 0x7B, 0x7C, 0x7D, 0x7E, 0x7F,
    ROW(0x80), ROW(0x90), ROW(0xA0), ROW(0xB0), ROW(0xC0), ROW(0xD0), ROW(0xE0), ROW(0xF0),
#undef ROW
    // clang-format on
};

namespace {

// Always leaves room for the NUL: 0 and 31 give 32, and 32 gives 64.
uint32_t CapacityFor(uint32_t length) { return (length + 32) & ~31u; }

int32_t FindFrom(const char* text, uint32_t length, const char* sub) {
  // An empty text finds nothing, not even an empty sub; otherwise strstr relies on the NUL at
  // length.
  if (length == 0) return -1;
  const char* hit = strstr(text, sub);
  return hit ? static_cast<int32_t>(hit - text) : -1;
}

int32_t ReverseFindIn(const char* text, uint32_t length, const char* sub) {
  const uint32_t subLength = static_cast<uint32_t>(strlen(sub));
  if (subLength > length) return -1;
  // The start is signed so that the loop ends below 0 without wrapping. For "A.B.C" and "." the
  // tries run 4, 3, and the answer is 3.
  for (int64_t start = length - subLength; start >= 0; --start) {
    if (memcmp(text + start, sub, subLength) == 0) return static_cast<int32_t>(start);
  }
  return -1;
}

locale_t CLocale() {
  // Built once; ToInt and ToFloat read '.' as the decimal point under any process locale.
  static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

}  // namespace

// The buffer is allocated from the start, so m_pText is never null.
CStr::CStr() : m_nLength(0), m_nCapacity(32), m_pText(new char[32]), m_nPartCount(0), m_pParts(nullptr) {
  m_pText[0] = '\0';
}

CStr::CStr(const char* text) : CStr() {
  if (!text) text = "(null)";
  Assign(text, static_cast<uint32_t>(strlen(text)));
}

// Copies the text and its capacity but not the parts from Split.
CStr::CStr(const CStr& other)
    : m_nLength(other.m_nLength),
      m_nCapacity(other.m_nCapacity),
      m_pText(new char[other.m_nCapacity]),
      m_nPartCount(0),
      m_pParts(nullptr) {
  memcpy(m_pText, other.m_pText, m_nLength + 1);
}

CStr::~CStr() {
  delete[] m_pText;
  delete[] m_pParts;
}

CStr CStr::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  // A va_list used by vsnprintf can't be read again, so the measuring pass uses a copy. A length
  // of 0 or an error leaves the result empty.
  va_copy(measure, args);
  const int length = vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  CStr result;
  if (length > 0) {
    result.SetLength(static_cast<uint32_t>(length));
    vsnprintf(result.m_pText, static_cast<size_t>(length) + 1, format, args);
  }
  va_end(args);
  return result;
}

void CStr::Reserve(uint32_t length) {
  const uint32_t required = CapacityFor(length);
  if (required <= m_nCapacity) return;
  char* text = new char[required];
  memcpy(text, m_pText, m_nLength + 1);
  delete[] m_pText;
  m_pText = text;
  m_nCapacity = required;
}

void CStr::SetLength(uint32_t length) {
  // Bytes between the old and the new length are not set here; the caller fills them.
  Reserve(length);
  m_nLength = length;
  m_pText[length] = '\0';
}

void CStr::Clear() {
  m_nLength = 0;
  m_pText[0] = '\0';
}

void CStr::Assign(const char* text, uint32_t length) {
  Reserve(length);
  memmove(m_pText, text, length);
  m_nLength = length;
  m_pText[length] = '\0';
}

CStr& CStr::operator=(const CStr& other) {
  if (this != &other) Assign(other.m_pText, other.m_nLength);
  return *this;
}

CStr& CStr::operator+=(const char* text) {
  if (!text) text = "(null)";
  // Growing frees the buffer, so a text from inside it is copied first.
  if (std::less_equal<const char*>()(m_pText, text) && std::less<const char*>()(text, m_pText + m_nCapacity)) {
    // The copy has its own buffer, so the CStr overload appends from memory that growing can't
    // free.
    return *this += CStr(text);
  }
  const uint32_t added = static_cast<uint32_t>(strlen(text));
  const uint32_t oldLength = m_nLength;
  Reserve(oldLength + added);
  // Copies the text's NUL along with its characters.
  memmove(m_pText + oldLength, text, added + 1);
  m_nLength = oldLength + added;
  return *this;
}

CStr& CStr::operator+=(const CStr& other) { return *this += other.m_pText; }

CStr& CStr::operator+=(char c) {
  Reserve(m_nLength + 1);
  m_pText[m_nLength++] = c;
  m_pText[m_nLength] = '\0';
  return *this;
}

CStr CStr::operator+(const char* text) const {
  CStr result(*this);
  result += text;
  return result;
}

CStr CStr::operator+(const CStr& other) const { return *this + other.m_pText; }

// A null text is never equal.
bool CStr::operator==(const char* text) const { return text && strcmp(m_pText, text) == 0; }

bool CStr::operator==(const CStr& other) const { return strcmp(m_pText, other.m_pText) == 0; }

// "ABCDE".Mid(1, 3) gives "BCD" and Mid(3, kToEnd) gives "DE". A start past the end gives an empty
// text, and a count past the end asserts and gives an empty text.
CStr CStr::Mid(uint32_t start, uint32_t count) const {
  CStr result;
  if (start > m_nLength) return result;
  const uint32_t remaining = m_nLength - start;
  if (count == kToEnd) {
    count = remaining;
  } else if (count > remaining) {
    ASSERT(false, "Mid(%u, %u) runs past the end of a text of %u characters", start, count, m_nLength);
    return result;
  }
  result.Assign(m_pText + start, count);
  return result;
}

CStr CStr::DropRight(uint32_t count) const {
  // "ABCDE".DropRight(2) gives "ABC"; a count over the length gives an empty text.
  if (count > m_nLength) return CStr();
  return Mid(0, m_nLength - count);
}

void CStr::DeleteAt(uint32_t index) {
  if (index >= m_nLength) return;
  // Moves the NUL along too: for a length of 5 and index 1, bytes 2..5 shift down by one.
  memmove(m_pText + index, m_pText + index + 1, m_nLength - index);
  --m_nLength;
}

// Built in a separate string, so other may be this string itself. "ABCDE".Replace(1, 2, "xy")
// gives "AxyDE"; a count reaching the end drops the rest, and a pos past the end appends.
void CStr::Replace(uint32_t pos, uint32_t count, const CStr& other) {
  if (pos > m_nLength) pos = m_nLength;
  CStr result = Mid(0, pos) + other;
  if (count < m_nLength - pos) result += m_pText + pos + count;
  *this = result;
}

void CStr::Replace(char from, char to) {
  for (uint32_t i = 0; i < m_nLength; ++i) {
    if (m_pText[i] == from) m_pText[i] = to;
  }
}

void CStr::MakeUpper() {
  for (uint32_t i = 0; i < m_nLength; ++i) {
    m_pText[i] = static_cast<char>(ToUpperTable[static_cast<unsigned char>(m_pText[i])]);
  }
}

CStr CStr::Upper() const {
  CStr upper(*this);
  upper.MakeUpper();
  return upper;
}

int32_t CStr::Find(const char* sub) const { return FindFrom(m_pText, m_nLength, sub); }

int32_t CStr::Find(char c) const {
  if (m_nLength == 0) return -1;
  const char* hit = static_cast<const char*>(memchr(m_pText, c, m_nLength));
  return hit ? static_cast<int32_t>(hit - m_pText) : -1;
}

int32_t CStr::FindNoCase(char c) const {
  // Upper-cases with the C library's toupper, which follows the current locale, not with
  // ToUpperTable.
  const int wanted = toupper(static_cast<unsigned char>(c));
  for (uint32_t i = 0; i < m_nLength; ++i) {
    if (toupper(static_cast<unsigned char>(m_pText[i])) == wanted) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t CStr::FindNoCase(const char* sub) const {
  // Searches upper-cased copies; the table maps byte to byte, so positions match the original.
  return FindFrom(Upper().m_pText, m_nLength, CStr(sub).Upper().m_pText);
}

int32_t CStr::ReverseFind(const char* sub) const { return ReverseFindIn(m_pText, m_nLength, sub); }

int32_t CStr::ReverseFindNoCase(const char* sub) const {
  return ReverseFindIn(Upper().m_pText, m_nLength, CStr(sub).Upper().m_pText);
}

CStr CStr::LeftOfLastNoCase(const char* sub) const {
  // "Tex.DDS" with ".dds" gives "Tex"; when the text holds no match, the result is empty.
  const int32_t at = ReverseFindNoCase(sub);
  return at < 0 ? CStr() : Mid(0, static_cast<uint32_t>(at));
}

CStr CStr::RightOfFirstNoCase(const char* sub) const {
  const int32_t at = FindNoCase(sub);
  if (at < 0) return CStr();
  // Skips the match itself: "A:b" with ":" gives "b".
  return Mid(static_cast<uint32_t>(at) + static_cast<uint32_t>(strlen(sub)), kToEnd);
}

void CStr::Split(char delimiter) {
  const char delimiters[2] = {delimiter, '\0'};
  char* scratch = new char[m_nLength + 1];
  memcpy(scratch, m_pText, m_nLength + 1);
  char* state = nullptr;
  uint32_t count = 0;
  // Counts first so the parts can be allocated at once. Runs of delimiters give no empty parts:
  // "a,,b," split at ',' gives "a" and "b".
  for (char* token = strtok_r(scratch, delimiters, &state); token; token = strtok_r(nullptr, delimiters, &state)) {
    ++count;
  }
  // strtok_r wrote NULs into scratch, so it is copied again before the second pass.
  memcpy(scratch, m_pText, m_nLength + 1);
  delete[] m_pParts;
  m_pParts = count ? new CStr[count] : nullptr;
  m_nPartCount = count;
  uint32_t index = 0;
  for (char* token = strtok_r(scratch, delimiters, &state); token; token = strtok_r(nullptr, delimiters, &state)) {
    m_pParts[index++] = token;
  }
  delete[] scratch;
}

const CStr& CStr::GetPart(uint32_t index) const {
  static const CStr empty;
  if (index >= m_nPartCount) {
    // Out of range, it asserts and hands back one shared empty text.
    ASSERT(false, "GetPart(%u) of %u parts", index, m_nPartCount);
    return empty;
  }
  return m_pParts[index];
}

// Base 10, reading up to the first non-digit; a text without digits gives 0.
int CStr::ToInt() const { return static_cast<int>(strtol_l(m_pText, nullptr, 10, CLocale())); }

float CStr::ToFloat() const { return static_cast<float>(strtod_l(m_pText, nullptr, CLocale())); }

char* SCharBuf::Format(const char* format, ...) {
  // Keeps the buffer ended even when vsnprintf fails; otherwise vsnprintf cuts the output to size
  // - 1 characters.
  data[size - 1] = '\0';
  va_list args;
  va_start(args, format);
  vsnprintf(data, size, format, args);
  va_end(args);
  return data;
}

char* SCharBuf::Append(const char* text) {
  // A buffer with no NUL in its first size - 1 bytes counts as full. With size 8 holding "abc",
  // "defgh" is cut to "defg".
  const size_t used = strnlen(data, size - 1);
  const size_t room = size - 1 - used;
  const size_t added = strnlen(text, room);
  memcpy(data + used, text, added);
  data[used + added] = '\0';
  return data;
}

void StrAppend512(char (&destination)[512], const char* source) { SCharBuf(destination).Append(source); }

void AppendBackslash(char* destination, size_t destinationSize, const char* source) {
  SCharBuf buffer(destination, static_cast<uint32_t>(destinationSize));
  buffer.data[0] = '\0';
  buffer.Append(source);
  const size_t length = strlen(source);
  // "Data" becomes "Data\"; an empty source or one already ending in '\' gets nothing added, and
  // the '\' is dropped when the buffer is full.
  if (length > 0 && source[length - 1] != '\\') buffer.Append("\\");
}

// Writes at most size - 1 characters and always ends them with a NUL, so size must be at least 1.
void FoldKey(const char* source, char* destination, size_t size) {
  size_t i = 0;
  for (; i + 1 < size && source[i]; ++i) {
    destination[i] = static_cast<char>(ToUpperTable[static_cast<unsigned char>(source[i])]);
  }
  destination[i] = '\0';
}

void FoldName(const char* source, char (&destination)[4096]) { FoldKey(source, destination, sizeof(destination)); }
