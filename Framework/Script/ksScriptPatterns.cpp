/*
 * Replaces string.find, match, gmatch and gsub with a Lua-pattern matcher that charges every step
 * against a per-call budget. Each entry point builds an SMatch with StartMatch, which first
 * refuses a pattern with too many recursing items, then calls Match at successive subject
 * positions. Match walks the pattern in a loop and recurses only through the capture and
 * repetition helpers, which record captures in the shared SMatch and undo them when they
 * backtrack. Results are pushed by PushCaptures, and every error leaves by luaL_error's long jump.
 */
#include "Framework/Script/ksScriptPatterns.h"

#include <lua.hpp>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace Kestrom {

namespace {

const char kEscape = '%';
// Any of these characters in a pattern sends find to the matcher; without them find does a plain
// byte search.
const char* const kSpecials = "^$*+?.([%-";
const int kMaxCaptures = LUA_MAXCAPTURES;
// Real capture lengths are never negative, so -1 marks a capture whose ')' has not matched yet and
// -2 marks a position capture "()".
const ptrdiff_t kCaptureOpen = -1;
const ptrdiff_t kCapturePosition = -2;

// One call's match: the subject, the captures of the match being tried and the steps left.
// Plain data only, as errors leave it by a long jump.
struct SMatch {
  lua_State* L;
  const char* m_szFunction;
  const char* m_pSubject;
  const char* m_pSubjectEnd;
  // Shared by every start position and, for gsub, by every match of the call; Step raises once it
  // drops below zero.
  long m_nStepsLeft;
  // Number of captures started so far; each entry below it is open, closed or a position.
  int m_nLevel;
  struct {
    const char* m_pStart;
    ptrdiff_t m_nLength;  // or kCaptureOpen, kCapturePosition
  } m_aCaptures[kMaxCaptures];
};

// The text goes through "%s" so that a '%' in it is not read as a format.
[[noreturn]] void Raise(lua_State* L, const char* text) {
  luaL_error(L, "%s", text);
  abort();  // luaL_error does not return
}

// MatchCaptureAgain passes a length because it compares that many bytes in one call.
void Step(SMatch& m, long steps = 1) {
  m.m_nStepsLeft -= steps;
  if (m.m_nStepsLeft < 0) {
    luaL_error(m.L, "%s: pattern too complex", m.m_szFunction);
    abort();
  }
}

// Going through unsigned char keeps bytes above 127 in 0..255, the range the ctype functions and
// set ranges expect.
int Byte(char c) { return static_cast<unsigned char>(c); }

// The matcher recurses once for each capture and each single character or class followed
// by '?', '*', '+' or '-'. Every such character counts: escaped ones and those inside sets
// too, which makes the count an upper bound.
int RecursingItems(const char* pattern) {
  // Example: "(%a+)-" counts '(', '+', ')' and '-', four; "[a-z]" counts one for its '-' although
  // nothing recurses for it.
  int count = 0;
  for (; *pattern != '\0'; ++pattern) {
    if (strchr("()?*+-", *pattern) != nullptr) ++count;
  }
  return count;
}

// Past the single item that starts at p: a character, an escape or a set.
const char* ItemEnd(SMatch& m, const char* p) {
  switch (*p++) {
    case kEscape:
      if (*p == '\0') Raise(m.L, "malformed pattern (ends with '%')");
      return p + 1;
    case '[':
      // A '^' right after '[' negates the set, so it is skipped rather than taken as the first
      // member.
      if (*p == '^') ++p;
      do {  // a ']' right after the opening bracket belongs to the set
        if (*p == '\0') Raise(m.L, "malformed pattern (missing ']')");
        // An escape carries the next character with it, so "%]" does not close the set.
        if (*(p++) == kEscape && *p != '\0') ++p;
      } while (*p != ']');
      return p + 1;
    default:
      return p;
  }
}

bool MatchesClass(int c, int cls) {
  bool result;
  // The class letter is compared in lower case, and an upper-case class gives the complement at
  // the end: %D takes any non-digit. A character with no class, as in "%.", matches only itself.
  switch (tolower(cls)) {
    case 'a':
      result = isalpha(c);
      break;
    case 'c':
      result = iscntrl(c);
      break;
    case 'd':
      result = isdigit(c);
      break;
    case 'l':
      result = islower(c);
      break;
    case 'p':
      result = ispunct(c);
      break;
    case 's':
      result = isspace(c);
      break;
    case 'u':
      result = isupper(c);
      break;
    case 'w':
      result = isalnum(c);
      break;
    case 'x':
      result = isxdigit(c);
      break;
    case 'z':
      result = c == 0;
      break;
    default:
      return cls == c;
  }
  return isupper(cls) ? !result : result;
}

// p at the set's '[', last at its ']'.
bool MatchesSet(int c, const char* p, const char* last) {
  bool inSet = true;
  // A leading '^' inverts every answer: members give false and the fall-through gives true.
  if (*(p + 1) == '^') {
    inSet = false;
    ++p;
  }
  while (++p < last) {
    if (*p == kEscape) {
      ++p;
      if (MatchesClass(c, Byte(*p))) return inSet;
    } else if (*(p + 1) == '-' && p + 2 < last) {
      p += 2;
      if (Byte(*(p - 2)) <= c && c <= Byte(*p)) return inSet;
    } else if (Byte(*p) == c) {
      return inSet;
    }
  }
  return !inSet;
}

bool MatchesItem(int c, const char* p, const char* end) {
  switch (*p) {
    case '.':
      return true;
    case kEscape:
      return MatchesClass(c, Byte(*(p + 1)));
    case '[':
      // end is one past the ']', so end - 1 is the ']' at which MatchesSet stops.
      return MatchesSet(c, p, end - 1);
    default:
      return Byte(*p) == c;
  }
}

bool MatchesItemAt(SMatch& m, const char* s, const char* p, const char* end) {
  // Each test costs a step even past the subject's end, so a repeated item over a long subject
  // stays within the budget.
  Step(m);
  return s < m.m_pSubjectEnd && MatchesItem(Byte(*s), p, end);
}

const char* Match(SMatch& m, const char* s, const char* p);

const char* MatchLongest(SMatch& m, const char* s, const char* p, const char* end) {
  // Counts how many times in a row the item matches, then tries the rest of the pattern from the
  // longest run down to none: "a*b" on "aaab" counts 3, and "b" succeeds at offset 3 at once.
  ptrdiff_t count = 0;
  while (MatchesItemAt(m, s + count, p, end)) ++count;
  for (; count >= 0; --count) {
    // end + 1 skips the repetition sign after the item.
    if (const char* result = Match(m, s + count, end + 1)) return result;
  }
  return nullptr;
}

const char* MatchShortest(SMatch& m, const char* s, const char* p, const char* end) {
  // Lazy repetition: the rest of the pattern is tried before each further repetition, so "a-b" on
  // "aab" tries "b" at offsets 0, 1 and 2.
  for (;;) {
    if (const char* result = Match(m, s, end + 1)) return result;
    if (!MatchesItemAt(m, s, p, end)) return nullptr;
    ++s;
  }
}

const char* StartCapture(SMatch& m, const char* s, const char* p, ptrdiff_t kind) {
  if (m.m_nLevel >= kMaxCaptures) Raise(m.L, "too many captures");
  // The entry exists before the rest is matched so that its ')' can close it; on failure the level
  // drops again, and a retried path sees no stale capture.
  m.m_aCaptures[m.m_nLevel] = {s, kind};
  ++m.m_nLevel;
  const char* result = Match(m, s, p);
  if (!result) --m.m_nLevel;
  return result;
}

const char* EndCapture(SMatch& m, const char* s, const char* p) {
  // Closes the innermost capture still open, skipping closed and position captures: in "(a(b)c)"
  // the first ')' closes the second capture.
  int level = m.m_nLevel - 1;
  while (level >= 0 && m.m_aCaptures[level].m_nLength != kCaptureOpen) --level;
  if (level < 0) Raise(m.L, "invalid pattern capture");
  m.m_aCaptures[level].m_nLength = s - m.m_aCaptures[level].m_pStart;
  const char* result = Match(m, s, p);
  // Reopening the capture on failure lets backtracking reach this ')' again at another position.
  if (!result) m.m_aCaptures[level].m_nLength = kCaptureOpen;
  return result;
}

// %bxy: from an x to its balancing y.
const char* MatchBalanced(SMatch& m, const char* s, const char* p) {
  if (*p == '\0' || *(p + 1) == '\0') Raise(m.L, "unbalanced pattern");
  if (*s != *p) return nullptr;
  // Example: "%b()" on "(a(b))c" counts 1, then 2 at the inner '(', then 1, then 0 at the last
  // ')', and returns the position of 'c'.
  int open = 1;
  while (++s < m.m_pSubjectEnd) {
    Step(m);
    if (*s == *(p + 1)) {
      if (--open == 0) return s + 1;
    } else if (*s == *p) {
      ++open;
    }
  }
  return nullptr;
}

int CheckedCapture(SMatch& m, int digit) {
  const int index = digit - '1';
  // '1' gives index 0; the capture must have started and closed, so "(a%1)" raises because it
  // refers to a capture still open. "%0" gives -1 and raises too.
  if (index < 0 || index >= m.m_nLevel || m.m_aCaptures[index].m_nLength == kCaptureOpen) {
    Raise(m.L, "invalid capture index");
  }
  return index;
}

// %1 to %9: the text of that capture again.
const char* MatchCaptureAgain(SMatch& m, const char* s, int digit) {
  const auto& capture = m.m_aCaptures[CheckedCapture(m, digit)];
  const size_t length = static_cast<size_t>(capture.m_nLength);
  // A capture longer than what is left of the subject is rejected before any comparison.
  if (static_cast<size_t>(m.m_pSubjectEnd - s) < length) return nullptr;
  Step(m, static_cast<long>(length));
  return memcmp(capture.m_pStart, s, length) == 0 ? s + length : nullptr;
}

// %f[set]: where the character before is not in the set and the one here is.
const char* MatchFrontier(SMatch& m, const char* s, const char** p) {
  if (**p != '[') Raise(m.L, "missing '[' after '%f' in pattern");
  const char* end = ItemEnd(m, *p);
  // Before the first character the previous one counts as '\0', so "%f[%a]" matches at the start
  // of "abc".
  const int previous = s == m.m_pSubject ? 0 : Byte(*(s - 1));
  if (MatchesSet(previous, *p, end - 1) || !MatchesSet(Byte(*s), *p, end - 1)) return nullptr;
  *p = end;
  return s;
}

// The end of the match of the pattern p at s, or null. Recurses only for captures and
// repeated items, whose count the caller has bounded.
const char* Match(SMatch& m, const char* s, const char* p) {
  for (;;) {
    Step(m);
    switch (*p) {
      case '(':
        return *(p + 1) == ')' ? StartCapture(m, s, p + 2, kCapturePosition) : StartCapture(m, s, p + 1, kCaptureOpen);
      case ')':
        return EndCapture(m, s, p + 1);
      case '\0':
        return s;
      case '$':
        // A '$' anywhere else is an ordinary character and is handled as an item below.
        if (*(p + 1) == '\0') return s == m.m_pSubjectEnd ? s : nullptr;
        break;
      case kEscape:
        if (*(p + 1) == 'b') {
          s = MatchBalanced(m, s, p + 2);
          if (!s) return nullptr;
          // Skips "%b" and its two delimiter characters.
          p += 4;
          continue;
        }
        if (*(p + 1) == 'f') {
          p += 2;
          if (!MatchFrontier(m, s, &p)) return nullptr;
          continue;
        }
        if (isdigit(Byte(*(p + 1)))) {
          s = MatchCaptureAgain(m, s, Byte(*(p + 1)));
          if (!s) return nullptr;
          p += 2;
          continue;
        }
        break;
      default:
        break;
    }
    // Any other item: a plain character, '.', an escaped class or a set, possibly followed by a
    // repetition sign.
    const char* end = ItemEnd(m, p);
    const bool here = s < m.m_pSubjectEnd && MatchesItem(Byte(*s), p, end);
    switch (*end) {
      case '?':
        if (here) {
          // '?' first tries with the character taken; if the rest fails, the loop continues
          // without it.
          if (const char* result = Match(m, s + 1, end + 1)) return result;
        }
        p = end + 1;
        continue;
      case '*':
        return MatchLongest(m, s, p, end);
      case '+':
        return here ? MatchLongest(m, s + 1, p, end) : nullptr;
      case '-':
        return MatchShortest(m, s, p, end);
      default:
        // A single item moves on without recursing, so only repetitions and captures deepen the
        // native stack.
        if (!here) return nullptr;
        ++s;
        p = end;
    }
  }
}

// The subject of the call at stack index 1, the pattern at 2, with the depth checked.
SMatch StartMatch(lua_State* L, const char* function, const char* subject, size_t length, const char* pattern) {
  // Checked before any matching, so a pattern that could recurse too deep is refused whatever the
  // subject.
  if (RecursingItems(pattern) > kMaxPatternItems) luaL_error(L, "%s: pattern too complex", function);
  SMatch m{};
  m.L = L;
  m.m_szFunction = function;
  m.m_pSubject = subject;
  m.m_pSubjectEnd = subject + length;
  m.m_nStepsLeft = kMaxPatternSteps;
  m.m_nLevel = 0;
  return m;
}

// This is the "string.<name>" upvalue that OpenScriptPatterns gives each closure; it names the
// function in messages.
const char* FunctionName(lua_State* L) { return lua_tostring(L, lua_upvalueindex(1)); }

void PushCapture(SMatch& m, int index, const char* s, const char* e) {
  // With no captures, index 0 stands for the whole match from s to e; any other index beyond the
  // level raises.
  if (index >= m.m_nLevel) {
    if (index != 0) Raise(m.L, "invalid capture index");
    lua_pushlstring(m.L, s, static_cast<size_t>(e - s));
    return;
  }
  const auto& capture = m.m_aCaptures[index];
  if (capture.m_nLength == kCaptureOpen) Raise(m.L, "unfinished capture");
  if (capture.m_nLength == kCapturePosition) {
    // A position capture gives a 1-based position: "()" before the 'b' of "abc" yields 2.
    lua_pushinteger(m.L, capture.m_pStart - m.m_pSubject + 1);
  } else {
    lua_pushlstring(m.L, capture.m_pStart, static_cast<size_t>(capture.m_nLength));
  }
}

// The captures, or the whole match from s to e when there are none and s is given.
int PushCaptures(SMatch& m, const char* s, const char* e) {
  // find passes a null s, so a match without captures pushes nothing beyond its two positions;
  // match and gmatch get the whole match as one value.
  const int count = m.m_nLevel == 0 && s ? 1 : m.m_nLevel;
  luaL_checkstack(m.L, count, "too many captures");
  for (int i = 0; i < count; ++i) PushCapture(m, i, s, e);
  return count;
}

// Lua's relative start: negative counts from the end; within 0..length.
size_t StartOffset(lua_State* L, int index, size_t length) {
  // Example with length 5: 2 gives offset 1; -2 becomes 4, so offset 3; 0 and -9 give 0; 10 is
  // clamped to offset 5.
  lua_Integer start = luaL_optinteger(L, index, 1);
  if (start < 0) start += static_cast<lua_Integer>(length) + 1;
  if (start <= 0) return 0;
  return static_cast<size_t>(start - 1) > length ? length : static_cast<size_t>(start - 1);
}

// find (with positions) and match (with captures).
int FindOrMatch(lua_State* L, bool find) {
  size_t length = 0, patternLength = 0;
  const char* subject = luaL_checklstring(L, 1, &length);
  const char* pattern = luaL_checklstring(L, 2, &patternLength);
  const size_t start = StartOffset(L, 3, length);
  // A true fourth argument, or a pattern without specials, is searched as bytes from the start
  // offset and spends no steps.
  if (find && (lua_toboolean(L, 4) || strpbrk(pattern, kSpecials) == nullptr)) {
    const void* found = memmem(subject + start, length - start, pattern, patternLength);
    if (!found) {
      lua_pushnil(L);
      return 1;
    }
    const ptrdiff_t at = static_cast<const char*>(found) - subject;
    lua_pushinteger(L, at + 1);
    // The end position is 1-based and inclusive: "lo" in "hello" gives 4 and 5.
    lua_pushinteger(L, at + static_cast<ptrdiff_t>(patternLength));
    return 2;
  }
  SMatch m = StartMatch(L, FunctionName(L), subject, length, pattern);
  // '^' anchors only as the pattern's first character; it is dropped here and limits the loop to a
  // single start.
  const bool anchored = *pattern == '^';
  if (anchored) ++pattern;
  const char* s = subject + start;
  // Tries each start from the offset up to and including the end, so an empty match can be found
  // after the last character; captures restart at each position, but the step budget carries on.
  do {
    m.m_nLevel = 0;
    if (const char* end = Match(m, s, pattern)) {
      if (!find) return PushCaptures(m, s, end);
      lua_pushinteger(L, s - subject + 1);
      // end - subject is the 1-based position of the match's last character.
      lua_pushinteger(L, end - subject);
      return PushCaptures(m, nullptr, nullptr) + 2;
    }
  } while (s++ < m.m_pSubjectEnd && !anchored);
  lua_pushnil(L);
  return 1;
}

int Find(lua_State* L) { return FindOrMatch(L, true); }

int MatchFirst(lua_State* L) { return FindOrMatch(L, false); }

// The iterator of gmatch: upvalues subject, pattern and the offset to go on from.
int NextMatch(lua_State* L) {
  size_t length = 0;
  const char* subject = lua_tolstring(L, lua_upvalueindex(1), &length);
  const char* pattern = lua_tostring(L, lua_upvalueindex(2));
  // Each call of the iterator counts the pattern again and gets a fresh step budget.
  SMatch m = StartMatch(L, "string.gmatch", subject, length, pattern);
  for (const char* s = subject + lua_tointeger(L, lua_upvalueindex(3)); s <= m.m_pSubjectEnd; ++s) {
    m.m_nLevel = 0;
    if (const char* end = Match(m, s, pattern)) {
      // An empty match goes on one character further.
      lua_pushinteger(L, (end - subject) + (end == s ? 1 : 0));
      lua_replace(L, lua_upvalueindex(3));
      return PushCaptures(m, s, end);
    }
  }
  return 0;
}

int MatchEach(lua_State* L) {
  size_t length = 0;
  luaL_checklstring(L, 1, &length);
  const char* pattern = luaL_checkstring(L, 2);
  // Counting the pattern against an empty subject makes gmatch itself refuse an over-deep pattern,
  // rather than its first iteration.
  StartMatch(L, FunctionName(L), "", 0, pattern);
  // Leaves only the subject and pattern on the stack; they become upvalues 1 and 2, with the
  // offset 0 as upvalue 3.
  lua_settop(L, 2);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, NextMatch, 3);
  return 1;
}

// The replacement text with %0 to %9 put in.
void AddReplacementText(SMatch& m, luaL_Buffer* b, const char* s, const char* e) {
  size_t length = 0;
  const char* text = lua_tolstring(m.L, 3, &length);
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != kEscape) {
      luaL_addchar(b, text[i]);
      continue;
    }
    ++i;
    // A '%' followed by anything but a digit adds that character, so "%%" adds a single '%'.
    if (!isdigit(Byte(text[i]))) {
      luaL_addchar(b, text[i]);
    } else if (text[i] == '0') {
      luaL_addlstring(b, s, static_cast<size_t>(e - s));
    } else {
      // %1 to %9 go through PushCapture, so with no captures %1 gives the whole match and a higher
      // digit raises.
      PushCapture(m, text[i] - '1', s, e);
      luaL_addvalue(b);
    }
  }
}

void AddReplacement(SMatch& m, luaL_Buffer* b, const char* s, const char* e) {
  lua_State* L = m.L;
  switch (lua_type(L, 3)) {
    case LUA_TFUNCTION:
      lua_pushvalue(L, 3);
      // The function receives every capture, or the whole match when there are none, and one
      // result is kept.
      lua_call(L, PushCaptures(m, s, e), 1);
      break;
    case LUA_TTABLE:
      // A table is indexed by the first capture, or by the whole match when there are no captures.
      PushCapture(m, 0, s, e);
      lua_gettable(L, 3);
      break;
    default:
      return AddReplacementText(m, b, s, e);
  }
  // A false or nil result keeps the matched text unchanged.
  if (!lua_toboolean(L, -1)) {
    lua_pop(L, 1);
    lua_pushlstring(L, s, static_cast<size_t>(e - s));
  } else if (!lua_isstring(L, -1)) {
    luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  }
  luaL_addvalue(b);
}

int Substitute(lua_State* L) {
  size_t length = 0;
  const char* s = luaL_checklstring(L, 1, &length);
  const char* pattern = luaL_checkstring(L, 2);
  const int replacement = lua_type(L, 3);
  // The default of length + 1 is the most matches a subject can have: one at every position,
  // including the end.
  const int most = luaL_optint(L, 4, static_cast<int>(length + 1));
  luaL_argcheck(L,
                replacement == LUA_TNUMBER || replacement == LUA_TSTRING || replacement == LUA_TFUNCTION ||
                    replacement == LUA_TTABLE,
                3, "string/function/table expected");
  SMatch m = StartMatch(L, FunctionName(L), s, length, pattern);
  const bool anchored = *pattern == '^';
  if (anchored) ++pattern;
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  int count = 0;
  // Example: gsub("abc", "x*", "-") matches empty at offsets 0 to 3, copies each character in
  // between, and returns "-a-b-c-" with a count of 4.
  while (count < most) {
    m.m_nLevel = 0;
    const char* end = Match(m, s, pattern);
    if (end) {
      ++count;
      AddReplacement(m, &b, s, end);
    }
    // After an empty match or no match, one character is copied and the search moves on, so the
    // loop always advances.
    if (end && end > s) {
      s = end;
    } else if (s < m.m_pSubjectEnd) {
      luaL_addchar(&b, *s++);
    } else {
      break;
    }
    if (anchored) break;
  }
  // Copies whatever follows the last match, or the whole rest when the count or the anchor stopped
  // the loop.
  luaL_addlstring(&b, s, static_cast<size_t>(m.m_pSubjectEnd - s));
  luaL_pushresult(&b);
  lua_pushinteger(L, count);
  return 2;
}

}  // namespace

void OpenScriptPatterns(lua_State* L) {
  const luaL_Reg kFunctions[] = {{"find", Find}, {"match", MatchFirst}, {"gmatch", MatchEach}, {"gsub", Substitute}};
  lua_getglobal(L, LUA_STRLIBNAME);
  for (const luaL_Reg& function : kFunctions) {
    // Each closure carries "string.<name>" as upvalue 1 for FunctionName. The fields are
    // overwritten in the string library table, which Lua 5.1 also uses as the index of string
    // values, so method calls get these functions too.
    lua_pushfstring(L, "string.%s", function.name);
    lua_pushcclosure(L, function.func, 1);
    lua_setfield(L, -2, function.name);
  }
  lua_pop(L, 1);
}

}  // namespace Kestrom
