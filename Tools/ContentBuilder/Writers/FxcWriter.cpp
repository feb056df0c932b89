/*
 * Writes an SFxcEffect as the bytes of an ".fxc" file: the tag, the 16-bit version and the
 * techniques, each a name and its passes. AppendPass writes a pass's extra records (version 1.01
 * and later), both programs through AppendProgram, and then the samplers. Every list is preceded
 * by its count as a 32-bit word.
 */
#include "Tools/ContentBuilder/Writers/FxcWriter.h"

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

namespace {

// Writes the count and then every word of every record in order, N words each, with nothing
// between them.
template <size_t N>
void AppendRecords(std::vector<uint8_t>& out, const std::vector<std::array<uint32_t, N>>& records) {
  AppendU32(out, static_cast<uint32_t>(records.size()));
  for (const std::array<uint32_t, N>& record : records) {
    for (uint32_t value : record) AppendU32(out, value);
  }
}

void AppendProgram(std::vector<uint8_t>& out, const SFxcProgram& program) {
  AppendU32(out, static_cast<uint32_t>(program.code.size()));
  // A program without code is written as its zero length alone; its tables are dropped even if
  // they hold constants.
  if (program.code.empty()) return;
  AppendBytes(out, program.code.data(), program.code.size());
  for (const std::vector<SFxcConstant>& table : program.tables) {
    AppendU32(out, static_cast<uint32_t>(table.size()));
    for (const SFxcConstant& constant : table) {
      AppendText(out, constant.name);
      AppendU32(out, constant.reg);
      AppendU32(out, constant.second);
      AppendU32(out, static_cast<uint32_t>(constant.data.size()));
      AppendBytes(out, constant.data.data(), constant.data.size());
    }
  }
}

void AppendPass(std::vector<uint8_t>& out, const SFxcPass& pass, uint16_t version) {
  // Versions before 1.01 have no pair or triple records, so these are skipped whatever the pass
  // holds.
  if (version >= SFxcEffect::kVersion101) {
    AppendRecords(out, pass.pairs);
    for (const auto& triples : pass.triples) AppendRecords(out, triples);
  }
  AppendProgram(out, pass.vertex);
  AppendProgram(out, pass.pixel);
  // The sampler list, count included, follows only a pixel program with code; without one, the
  // pass ends here.
  if (pass.pixel.code.empty()) return;
  AppendU32(out, static_cast<uint32_t>(pass.samplers.size()));
  for (const SFxcSampler& sampler : pass.samplers) {
    AppendText(out, sampler.name);
    AppendU32(out, sampler.reg);
  }
}

}  // namespace

std::vector<uint8_t> WriteFXC(const SFxcEffect& effect) {
  std::vector<uint8_t> out;
  AppendU32(out, effect.tag);
  AppendU16(out, effect.version);
  AppendU32(out, static_cast<uint32_t>(effect.techniques.size()));
  for (const SFxcTechnique& technique : effect.techniques) {
    AppendText(out, technique.name);
    AppendU32(out, static_cast<uint32_t>(technique.passes.size()));
    for (const SFxcPass& pass : technique.passes) AppendPass(out, pass, effect.version);
  }
  return out;
}
