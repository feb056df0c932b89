/*
 * Builds the engine's archive from files held in memory and writes it to disk. BuildArchive keys
 * each path by its folded form from CPkfTable::MakeKey plus a one-byte extension number, lays the
 * data out into parts, rejects keys that collide or begin one another, and then writes the table.
 * The table holds a version header, the ordered extension list and a trie of sibling groups whose
 * leaves hold offset and size records. WriteArchive saves the table and the parts; ReadFolder,
 * WriteFolder and PackFolder move files between folders and archives.
 */
#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "Platform/System/FileSystem.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

namespace {

// The span of offset space one part owns: the part number sits above kPartShift in every offset.
const uint64_t kPartSpan = 1ull << CPkfTable::kPartShift;
const size_t kMaxExtensions = 255;
const size_t kMaxParts = 255;  // the table keeps the part count in one byte

struct SEntry {
  std::string m_szKey;  // folded path up to its last '.', then the extension's number
  // Points at the caller's SArchiveFile path, so the files vector must not change while the
  // entries are in use.
  const std::string* m_pPath;
  uint64_t m_nOffset;
  uint32_t m_nSize;
};

// Little-endian, low byte first; PutU32 builds on it the same way.
void PutU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  PutU16(out, static_cast<uint16_t>(value));
  PutU16(out, static_cast<uint16_t>(value >> 16));
}

// Base-128 with the highest group first and bit 7 set on every byte but the last. For example, 300
// gives shift 7, then 0x82 ((300 >> 7) & 0x7F = 2, with the high bit) and 0x2C (300 & 0x7F); 0
// gives the single byte 0x00.
void PutVarint(std::vector<uint8_t>& out, uint64_t value) {
  int shift = 0;
  while (shift + 7 < 64 && value >> (shift + 7)) shift += 7;
  for (; shift > 0; shift -= 7) out.push_back(static_cast<uint8_t>(0x80 | ((value >> shift) & 0x7F)));
  out.push_back(static_cast<uint8_t>(value & 0x7F));
}

// The "PKF " header at the start of part P00 exists only for versions after the parts version, and
// only with a non-negative part-file version.
bool HasPartFileHeader(const SArchiveOptions& options) {
  return options.m_nVersion != CPkfTable::kFirstVersion && options.m_nVersion != CPkfTable::kPartsVersion &&
         options.m_nPartFileVersion >= 0;
}

bool CollectExtensions(const std::vector<SArchiveFile>& files, std::vector<std::string>& extensions,
                       std::string& error) {
  std::set<std::string> unique;
  for (const SArchiveFile& file : files) {
    SPkfKey key;
    CPkfTable::MakeKey(file.m_szPath.c_str(), key);
    if (file.m_szPath.size() > 255) {
      error = file.m_szPath + ": the path is longer than 255 characters";
      return false;
    }
    // A path without an extension would leave its key without an extension number.
    if (!*key.GetExtension()) {
      error = file.m_szPath + ": a file without an extension can't be looked up in an archive";
      return false;
    }
    unique.insert(key.GetExtension());
  }
  extensions.assign(unique.begin(), unique.end());
  // Sorted by the engine's own comparison, not by std::string order. Each extension's number is
  // its position here plus one, so the list written to the table must keep this order.
  std::sort(extensions.begin(), extensions.end(), [](const std::string& a, const std::string& b) {
    return CPkfTable::CompareExtensions(a.c_str(), b.c_str()) < 0;
  });
  // At most 255 extensions keeps every number in one byte, from 1 to 255. Number 0 never occurs,
  // and 0 ends segments in the trie.
  if (extensions.size() > kMaxExtensions) {
    error = "more than 255 extensions";
    return false;
  }
  return true;
}

std::string MakeEntryKey(const std::string& path, const std::vector<std::string>& extensions) {
  SPkfKey key;
  CPkfTable::MakeKey(path.c_str(), key);
  const auto found = std::find(extensions.begin(), extensions.end(), key.GetExtension());
  // Keeps the folded path up to m_nCut and appends the extension's number; for example, the second
  // extension in the list appends byte 2. The find always succeeds because CollectExtensions
  // gathered every file's extension.
  return std::string(key.m_szFolded, key.m_nCut) + static_cast<char>(found - extensions.begin() + 1);
}

// Two paths that fold to the same key, or a key that begins another (possible once the
// extension numbers reach printable bytes), can't both be found.
bool CheckKeys(std::vector<SEntry>& entries, std::string& error) {
  // After sorting, any key that begins another sits directly before a key it begins, so checking
  // neighbours finds every case, equal keys included. This order is also the one PutSiblings
  // needs.
  std::sort(entries.begin(), entries.end(), [](const SEntry& a, const SEntry& b) { return a.m_szKey < b.m_szKey; });
  for (size_t i = 1; i < entries.size(); ++i) {
    const std::string& before = entries[i - 1].m_szKey;
    if (entries[i].m_szKey.compare(0, before.size(), before) == 0) {
      error = *entries[i - 1].m_pPath + " and " + *entries[i].m_pPath + " can't both be in one archive";
      return false;
    }
  }
  return true;
}

// Each file lies whole in one part; a part that can't take the next file is closed and
// the next one starts at the next 1 GiB of the offset space.
bool LayOutData(const std::vector<SArchiveFile>& files, const SArchiveOptions& options, std::vector<SEntry>& entries,
                std::vector<std::vector<uint8_t>>& parts, std::string& error) {
  // The caller's limit is capped at one part's offset span.
  const uint64_t limit = std::min(options.m_nPartLimit, kPartSpan);
  parts.assign(1, {});
  if (HasPartFileHeader(options)) {
    parts[0] = {'P', 'K', 'F', ' '};
    PutU32(parts[0], static_cast<uint32_t>(options.m_nPartFileVersion));
  }
  // The magic and version count as content only in part 0, so a part holding just that header
  // still counts as empty.
  const size_t partHeader = parts[0].size();
  for (size_t i = 0; i < files.size(); ++i) {
    const std::vector<uint8_t>& data = files[i].m_aData;
    std::vector<uint8_t>* part = &parts.back();
    const bool partEmpty = part->size() == (parts.size() == 1 ? partHeader : 0);
    // An empty part always takes the next file even when it exceeds the limit, so an oversized
    // file gets a part to itself. The first version can never open a second part.
    if (part->size() + data.size() > limit && !partEmpty) {
      if (options.m_nVersion == CPkfTable::kFirstVersion || parts.size() == kMaxParts) {
        error = files[i].m_szPath + ": more data than the archive's version holds";
        return false;
      }
      parts.emplace_back();
      part = &parts.back();
    }
    // This catches a file that cannot fit in one part's offsets even when it is alone there.
    if (part->size() + data.size() > kPartSpan) {
      error = files[i].m_szPath + ": larger than a part";
      return false;
    }
    // For example, a file at byte 100 of part 1 gets the offset (1 << kPartShift) | 100.
    entries[i].m_nOffset = (parts.size() - 1) << CPkfTable::kPartShift | part->size();
    entries[i].m_nSize = static_cast<uint32_t>(data.size());
    part->insert(part->end(), data.begin(), data.end());
  }
  return true;
}

void PutRecord(std::vector<uint8_t>& out, const SEntry& entry, bool narrow) {
  PutU32(out, static_cast<uint32_t>(entry.m_nOffset));
  // Narrow records (first version) keep only the low 32 bits of the offset. That version has only
  // part 0, whose offsets stay below its 1 GiB span.
  if (!narrow) PutU32(out, static_cast<uint32_t>(entry.m_nOffset >> 32));
  PutU32(out, entry.m_nSize);
}

// The sorted keys [begin, end) share their first depth bytes; siblings split them by
// the next byte, each taking the group's common prefix as its segment.
void PutSiblings(const std::vector<SEntry>& entries, size_t begin, size_t end, size_t depth, bool narrow,
                 std::vector<uint8_t>& out) {
  // Each group's body is its segment bytes, a 0, and then either a 0 and the record (a leaf) or
  // the nested sibling list. The body is written with its varint length, and a 0 byte ends the
  // list. For example, keys "ab\1" and "ac\1" at depth 0 form one group with segment "a"; at depth
  // 1 they split into leaves "b\1" and "c\1".
  for (size_t first = begin; first < end;) {
    const std::string& key = entries[first].m_szKey;
    size_t last = first + 1;
    while (last < end && entries[last].m_szKey[depth] == key[depth]) ++last;
    const std::string& lastKey = entries[last - 1].m_szKey;
    // In sorted order the common prefix of the first and last keys is the whole group's common
    // prefix.
    size_t common = depth;
    while (common < key.size() && common < lastKey.size() && key[common] == lastKey[common]) ++common;

    std::vector<uint8_t> body(key.begin() + depth, key.begin() + common);
    body.push_back(0);
    if (last - first == 1) {
      // A second 0 marks a leaf. A nested list can't start with 0, because it starts with the
      // varint length of a body of at least two bytes.
      body.push_back(0);
      PutRecord(body, entries[first], narrow);
    } else {
      PutSiblings(entries, first, last, common, narrow, body);
    }
    PutVarint(out, body.size());
    out.insert(out.end(), body.begin(), body.end());
    first = last;
  }
  // With no entries, the trie is just this terminating byte.
  out.push_back(0);
}

bool PutTable(const std::vector<SEntry>& entries, const std::vector<std::string>& extensions, size_t partCount,
              const SArchiveOptions& options, std::vector<uint8_t>& table, std::string& error) {
  std::vector<uint8_t> list;
  // Each extension is copied with its terminating 0, and an extra 0 ends the list.
  for (const std::string& extension : extensions)
    list.insert(list.end(), extension.c_str(), extension.c_str() + extension.size() + 1);
  list.push_back(0);

  const uint16_t version = options.m_nVersion;
  // Header sizes: 4 holds the version and the trie offset, 5 adds a part-count byte, and 9 adds
  // the part-file version and the part count.
  const size_t headerSize = version == CPkfTable::kFirstVersion ? 4 : version == CPkfTable::kPartsVersion ? 5 : 9;
  const size_t trieAt = headerSize + list.size();
  // The trie offset is stored in 16 bits.
  if (trieAt > 0xFFFF) {
    error = "the extension list is too long for the table";
    return false;
  }
  table.clear();
  PutU16(table, version);
  if (version == CPkfTable::kPartsVersion) table.push_back(static_cast<uint8_t>(partCount));
  PutU16(table, static_cast<uint16_t>(trieAt));
  if (headerSize == 9) {
    // Writes -1 when part P00 carries no "PKF " header.
    PutU32(table, static_cast<uint32_t>(HasPartFileHeader(options) ? options.m_nPartFileVersion : -1));
    table.push_back(static_cast<uint8_t>(partCount));
  }
  table.insert(table.end(), list.begin(), list.end());
  PutSiblings(entries, 0, entries.size(), 0, version == CPkfTable::kFirstVersion, table);
  return true;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  FILE* file = fopen(path.c_str(), "wb");
  // An empty file is created without calling fwrite. A failing fclose also counts as a failed
  // write.
  bool written = file && (bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  if (file && fclose(file) != 0) written = false;
  if (!written) error = "can't write " + path;
  return written;
}

// The file is opened as the engine opens content, without waiting and read only when what
// was opened is a regular file: a pipe put in its place after the folder was listed is
// refused, never waited on.
bool ReadBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
  Platform::File* file = Platform::OpenFile(path.c_str());
  if (!file) return false;
  bytes.resize(Platform::GetFileSize(file));
  const bool read = Platform::ReadFile(file, 0, bytes.data(), bytes.size()) == bytes.size();
  Platform::CloseFile(file);
  return read;
}

}  // namespace

bool BuildArchive(const std::vector<SArchiveFile>& files, const SArchiveOptions& options, SArchiveImage& image,
                  std::string& error) {
  std::vector<std::string> extensions;
  if (!CollectExtensions(files, extensions, error)) return false;
  // Entries stay parallel to files by index until CheckKeys sorts them, so LayOutData must run
  // before CheckKeys.
  std::vector<SEntry> entries(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    entries[i].m_szKey = MakeEntryKey(files[i].m_szPath, extensions);
    entries[i].m_pPath = &files[i].m_szPath;
  }
  if (!LayOutData(files, options, entries, image.m_aParts, error)) return false;
  if (!CheckKeys(entries, error)) return false;
  return PutTable(entries, extensions, image.m_aParts.size(), options, image.m_aTable, error);
}

bool WriteArchive(const SArchiveImage& image, uint16_t version, const std::string& baseName, std::string& error) {
  if (!WriteBytes(baseName + ".PK2", image.m_aTable, error)) return false;
  for (size_t i = 0; i < image.m_aParts.size(); ++i) {
    char extension[8];
    // Parts are named P00, P01 and so on in two hex digits, which covers up to kMaxParts parts.
    // The first version writes its single part as ".PKF".
    snprintf(extension, sizeof(extension), "P%02X", static_cast<unsigned>(i));
    const std::string name = baseName + "." + (version == CPkfTable::kFirstVersion ? "PKF" : extension);
    if (!WriteBytes(name, image.m_aParts[i], error)) return false;
  }
  return true;
}

bool ReadFolder(const std::string& folder, std::vector<SArchiveFile>& files, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code failure;
  std::vector<fs::path> paths;
  // Iteration stops at the first error. Only regular files are kept.
  for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
    if (it->is_regular_file()) paths.push_back(it->path());
  }
  if (failure) {
    error = folder + ": " + failure.message();
    return false;
  }
  // Sorting makes the order independent of how the file system lists the folders.
  std::sort(paths.begin(), paths.end());
  files.clear();
  for (const fs::path& path : paths) {
    SArchiveFile file;
    // generic_string puts '/' between folders on every platform.
    file.m_szPath = path.lexically_relative(folder).generic_string();
    if (!ReadBytes(path, file.m_aData)) {
      error = "can't read " + path.string();
      return false;
    }
    files.push_back(std::move(file));
  }
  return true;
}

bool WriteFolder(const std::string& folder, const std::vector<SArchiveFile>& files, std::string& error) {
  for (const SArchiveFile& file : files) {
    const std::filesystem::path path = std::filesystem::path(folder) / file.m_szPath;
    std::error_code ignored;
    // Errors making folders are ignored; a folder that is still missing shows up as SaveBytes
    // failing.
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!SaveBytes(path.string(), file.m_aData)) {
      error = "can't write " + path.string();
      return false;
    }
  }
  return true;
}

bool PackFolder(const std::string& folder, const std::string& baseName, const SArchiveOptions& options,
                std::string& error) {
  std::vector<SArchiveFile> files;
  SArchiveImage image;
  // Stops at the first failing step, leaving that step's message in error.
  return ReadFolder(folder, files, error) && BuildArchive(files, options, image, error) &&
         WriteArchive(image, options.m_nVersion, baseName, error);
}
