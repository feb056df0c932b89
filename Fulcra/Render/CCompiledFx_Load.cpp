// Reading ".fxc" files: little-endian, texts NUL-terminated (255 characters kept). Every
// count is checked against the bytes left, so a damaged file stops with its name instead of
// reading past its end.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/CCompiledFx.h"

namespace {

// Longer texts are cut to 255 characters, but the whole text up to its NUL is still skipped.
const uint32_t kTextLimit = 255;
// The fewest bytes each record can take: a text is at least its NUL.
const uint32_t kSmallestTechnique = 1 + 4;
// A version 1.00 pass holds at least its two program sizes.
const uint32_t kSmallestPass100 = 4 + 4;
// A version 1.01 pass also starts with three record counts.
const uint32_t kSmallestPass101 = 12 + kSmallestPass100;
// A constant holds a name, its register, a second value and a data size.
const uint32_t kSmallestConstant = 1 + 12;
// A sampler holds a name and a register.
const uint32_t kSmallestSampler = 1 + 4;

class CFxcReader {
 public:
  CFxcReader(const uint8_t* data, size_t size, const char* path)
      : m_pData(data), m_nSize(size), m_szPath(path), m_Records(path, EContentMeasure::EffectRecords) {}

  uint32_t ReadU32() {
    Need(4);
    const uint8_t* p = m_pData + m_nPosition;
    m_nPosition += 4;
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
  }

  uint16_t ReadU16() {
    Need(2);
    const uint8_t* p = m_pData + m_nPosition;
    m_nPosition += 2;
    return static_cast<uint16_t>(p[0] | p[1] << 8);
  }

  std::string ReadText() {
    const uint8_t* start = m_pData + m_nPosition;
    // The search is bounded by the bytes left, so a text without a NUL before the end is fatal.
    const uint8_t* end = static_cast<const uint8_t*>(memchr(start, 0, m_nSize - m_nPosition));
    if (!end) EndsEarly();
    m_nPosition += end - start + 1;
    // For example, a 300-character text moves the position on by 301 bytes but keeps 255
    // characters.
    return std::string(reinterpret_cast<const char*>(start), std::min<size_t>(end - start, kTextLimit));
  }

  void ReadBytes(std::vector<uint8_t>& bytes, uint32_t count) {
    Need(count);
    bytes.assign(m_pData + m_nPosition, m_pData + m_nPosition + count);
    m_nPosition += count;
  }

  // A count of records of at least that many bytes each, all of which fit the rest of the file
  // and, with the records counted before, the budget of an effect.
  uint32_t ReadCount(uint32_t smallestRecord) {
    // The count is added to the effect's tally before it is checked against the file.
    const uint32_t count = m_Records.Add(ReadU32());
    // Dividing avoids overflow. For example, with 100 bytes left and constants of at least 13
    // bytes, 7 constants pass and 8 are fatal.
    if (count > (m_nSize - m_nPosition) / smallestRecord) EndsEarly();
    return count;
  }

 private:
  void Need(size_t count) const {
    // The request is compared with the bytes left rather than added to the position, so a huge
    // count cannot wrap around.
    if (count > m_nSize - m_nPosition) EndsEarly();
  }
  [[noreturn]] void EndsEarly() const { FATAL("%s: effect file ends early", m_szPath); }

  const uint8_t* m_pData;
  size_t m_nSize;
  size_t m_nPosition = 0;
  const char* m_szPath;
  CContentTally m_Records;
};

template <size_t N>
void ReadRecords(CFxcReader& reader, std::vector<std::array<uint32_t, N>>& records) {
  // Each record is N four-byte values, so pairs need at least 8 bytes each and triples 12.
  records.resize(reader.ReadCount(4 * N));
  for (std::array<uint32_t, N>& record : records) {
    for (uint32_t& value : record) value = reader.ReadU32();
  }
}

void ReadProgram(CFxcReader& reader, SFxProgram& program, bool vertex) {
  program.m_bVertex = vertex;
  // A size of zero means the program has no code and no constant tables.
  const uint32_t size = reader.ReadU32();
  program.m_bHasCode = size != 0;
  if (!program.m_bHasCode) return;
  reader.ReadBytes(program.m_Code, size);
  for (std::vector<SFxConstant>& table : program.m_aTables) {
    table.resize(reader.ReadCount(kSmallestConstant));
    for (SFxConstant& constant : table) {
      constant.m_szName = reader.ReadText();
      constant.m_nRegister = reader.ReadU32();
      constant.m_nSecond = reader.ReadU32();
      // Each constant's data size is read just before its bytes.
      reader.ReadBytes(constant.m_Data, reader.ReadU32());
    }
  }
}

void ReadPass(CFxcReader& reader, SFxPass& pass, bool withRecords) {
  if (withRecords) {
    ReadRecords(reader, pass.m_Pairs);
    for (auto& triples : pass.m_aTriples) ReadRecords(reader, triples);
  }
  ReadProgram(reader, pass.m_Vertex, true);
  ReadProgram(reader, pass.m_Pixel, false);
  // Samplers follow only a pixel program that has code.
  if (!pass.m_Pixel.m_bHasCode) return;
  pass.m_Samplers.resize(reader.ReadCount(kSmallestSampler));
  for (SFxSampler& sampler : pass.m_Samplers) {
    sampler.m_szName = reader.ReadText();
    sampler.m_nRegister = reader.ReadU32();
  }
}

}  // namespace

void CCompiledFx::Read(const uint8_t* data, size_t size, const char* path) {
  CFxcReader reader(data, size, path);
  // The tag is read and skipped without being checked.
  reader.ReadU32();  // tag
  const uint16_t version = reader.ReadU16();
  if (version != 0x0100 && version != 0x0101)
    FATAL("%s: Unsupported version %d.%02d", path, version >> 8, version & 0xFF);
  const bool withRecords = version == 0x0101;
  m_Techniques.resize(reader.ReadCount(kSmallestTechnique));
  for (SFxTechnique& technique : m_Techniques) {
    technique.m_szName = reader.ReadText();
    technique.m_Passes.resize(reader.ReadCount(withRecords ? kSmallestPass101 : kSmallestPass100));
    for (SFxPass& pass : technique.m_Passes) ReadPass(reader, pass, withRecords);
  }
}

// Reads the whole file through the virtual file system, then makes the shaders; Read on its own
// makes none.
CCompiledFx* CCompiledFx::Load(const char* path, CCompiledFx* effect) {
  const std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(path, EContentKind::Effect);
  if (!bytes) FATAL("Effect file %s not found", path);
  effect->Read(bytes->data(), bytes->size(), path);
  effect->CreateShaders();
  return effect;
}
