/*
 * Parses gcfg text line by line and sends names to registered callbacks. ParseFile reads the whole
 * file and makes this parser the current one until it finishes. ParseText splits the text into
 * lines, and ParseLine splits each line into block opens, block closes and keys. The On* methods
 * look handlers up by kind, name and depth. The handler list also works as a stack: handlers added
 * inside a handled block carry its deeper depth and are popped when that block closes.
 */
#include "Fulcra/Core/CGcfgParser.h"

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"

namespace {

const int kLineBufferSize = 4096;  // a line must leave room for its end in it

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsIdentifier(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

size_t SkipBlanks(const std::string& line, size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

}  // namespace

void CGcfgParser::AddKeyHandler(const char* name, GcfgCallback callback, uintptr_t user1, uintptr_t user2) {
  AddHandler(EKind::Key, name, callback, user1, user2);
}

void CGcfgParser::AddBlockBeginHandler(const char* name, GcfgCallback callback, uintptr_t user1, uintptr_t user2) {
  AddHandler(EKind::BlockBegin, name, callback, user1, user2);
}

void CGcfgParser::AddBlockEndHandler(const char* name, GcfgCallback callback, uintptr_t user1, uintptr_t user2) {
  AddHandler(EKind::BlockEnd, name, callback, user1, user2);
}

void CGcfgParser::AddHandler(EKind kind, const char* name, GcfgCallback callback, uintptr_t user1, uintptr_t user2) {
  if (m_aHandlers.size() == kMaxHandlers) FATAL("More than %u gcfg handlers", kMaxHandlers);
  // The depth at registration is stored, so handlers added by a block's begin handler apply only
  // inside that block; an unnamed handler keeps an empty name.
  m_aHandlers.push_back({kind, name != nullptr, name ? name : "", callback, user1, user2, m_nDepth});
}

bool CGcfgParser::ParseFile(const char* path, SCharBuf error) {
  CGcfgParser* previous = s_pCurrent;
  s_pCurrent = this;
  // Depth and line count are reset for each file, but registered handlers stay, so one set can
  // serve several files.
  m_nDepth = 0;
  m_nLine = 1;
  const std::optional<std::vector<char>> text = ReadVirtualFile<std::vector<char>>(path, EContentKind::Document);
  bool parsed = false;
  if (!text) {
    error.Format("Failed to open %s", path);
  } else {
    parsed = ParseText(*text, error);
  }
  // Restored on both paths, so a handler that parses another file leaves the outer parser current
  // again.
  s_pCurrent = previous;
  return parsed;
}

// Lines end at CR or LF; only LF counts a line, so CR LF is one line break.
bool CGcfgParser::ParseText(const std::vector<char>& text, SCharBuf& error) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = at;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    if (end - at > kMaxLineLength) {
      error.Format("Line %d is longer than %d chars", m_nLine, kLineBufferSize);
      return false;
    }
    if (!ParseLine(std::string(text.data() + at, end - at), error)) return false;
    if (end < text.size() && text[end] == '\n') ++m_nLine;
    // Steps over the single end character; for CR LF the LF then forms an empty line, which
    // ParseLine ignores.
    at = end + 1;
  }
  return true;
}

bool CGcfgParser::ParseLine(const std::string& line, SCharBuf& error) {
  size_t at = SkipBlanks(line, 0);
  // One line may hold several items: "} } name {" closes two blocks and then opens one.
  while (at < line.size()) {
    if (line[at] == '}') {
      if (!OnBlockEnd(error)) return false;
      at = SkipBlanks(line, at + 1);
      continue;
    }
    if (!IsIdentifier(line[at])) return true;  // comments and anything else
    const size_t nameStart = at;
    while (at < line.size() && IsIdentifier(line[at])) ++at;
    const std::string name = line.substr(nameStart, at - nameStart);
    at = SkipBlanks(line, at < line.size() ? at + 1 : at);  // exactly one separator, whatever it is
    if (at < line.size() && line[at] == '{') {
      if (!OnBlockBegin(name, error)) return false;
      at = SkipBlanks(line, at + 1);
      continue;
    }
    if (at < line.size() && line[at] == '@') {
      // After '@', the rest of the line is the value as it stands, bars and trailing blanks
      // included, and it ends the line.
      OnKey(name, line.substr(at + 1));
      return true;
    }
    // For "speed 5 | size 2" this gives key speed with value 5, then loops to give key size with
    // value 2.
    const size_t bar = line.find('|', at);
    size_t valueEnd = bar == std::string::npos ? line.size() : bar;
    while (valueEnd > at && IsBlank(line[valueEnd - 1])) --valueEnd;
    OnKey(name, line.substr(at, valueEnd - at));
    if (bar == std::string::npos) return true;
    at = SkipBlanks(line, bar + 1);
  }
  return true;
}

// Blocks inside a skipped block are skipped too.
bool CGcfgParser::OnBlockBegin(const std::string& name, SCharBuf& error) {
  // Checked before storing, because the block stacks hold kMaxDepth (16) levels.
  if (m_nDepth == kMaxDepth) {
    error.Format("More than %u levels", kMaxDepth);
    return false;
  }
  const bool insideSkipped = m_nDepth > 0 && m_aBlockStack[m_nDepth - 1] < 0;
  const int handler = insideSkipped ? -1 : FindHandler(EKind::BlockBegin, name);
  // Stored even when it is -1, so OnBlockEnd has one level to drop for every begin.
  m_aBlockStack[m_nDepth] = handler;
  m_aBlockNames[m_nDepth] = name;
  ++m_nDepth;
  // Called after the depth is raised, so handlers the callback adds get the block's inner depth.
  if (handler >= 0) Call(handler, name, nullptr);
  return true;
}

bool CGcfgParser::OnBlockEnd(SCharBuf& error) {
  if (m_nDepth == 0) {
    error.Format("Line %d: '}' without matching '{'", m_nLine);
    return false;
  }
  // End handlers match by depth only, not by name; searching from the newest means one added by
  // this block's begin handler wins over an older one.
  for (int i = static_cast<int>(m_aHandlers.size()) - 1; i >= 0; --i) {
    if (m_aHandlers[i].m_eKind == EKind::BlockEnd && m_aHandlers[i].m_nDepth == m_nDepth) {
      Call(i, m_aBlockNames[m_nDepth - 1], nullptr);
      break;
    }
  }
  --m_nDepth;
  // Only a handled block pops handlers: every handler deeper than the parent's level goes, which
  // is those added while the block was open.
  if (m_aBlockStack[m_nDepth] >= 0) {
    while (!m_aHandlers.empty() && m_aHandlers.back().m_nDepth > m_nDepth) m_aHandlers.pop_back();
  }
  return true;
}

void CGcfgParser::OnKey(const std::string& key, const std::string& value) {
  // Keys follow the same depth rule as blocks: only handlers registered at the current depth can
  // match.
  const int handler = FindHandler(EKind::Key, key);
  if (handler >= 0) Call(handler, key, value.c_str());
}

// The first handler of this depth named so, else the last default one of this depth.
int CGcfgParser::FindHandler(EKind kind, const std::string& name) const {
  // Example at depth 0 with handlers [default, "size", default]: "size" yields index 1 and "other"
  // yields index 2.
  int fallback = -1;
  for (size_t i = 0; i < m_aHandlers.size(); ++i) {
    const SHandler& handler = m_aHandlers[i];
    if (handler.m_eKind != kind || handler.m_nDepth != m_nDepth) continue;
    if (!handler.m_bNamed)
      fallback = static_cast<int>(i);
    else if (handler.m_szName == name)
      return static_cast<int>(i);
  }
  return fallback;
}

// The handler may add handlers, so it is called from a copy.
void CGcfgParser::Call(int handler, const std::string& name, const char* value) {
  // A push_back during the callback can reallocate m_aHandlers, which would leave a reference into
  // it dangling.
  const SHandler called = m_aHandlers[handler];
  called.m_pCallback({name.c_str(), value, called.m_nUser1, called.m_nUser2});
}
