/*
 * Tests AssembleShader, which turns shader assembly text into a byte vector that the tests read as
 * 32-bit tokens. The first test checks the leading version token and the trailing end token. The
 * second checks that a failed assembly reports the line number and leaves the output vector as it
 * was. The third checks that named constant ranges, passed as the fourth argument, add a constant
 * table that plain assembly leaves out.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/Gfx/ShaderAssembler.h"

using Platform::Gfx::AssembleShader;

namespace {

// Copies the index-th 4-byte token out with memcpy instead of casting the byte pointer; index*4+4
// must lie within the vector.
uint32_t Token(const std::vector<uint8_t>& code, size_t index) {
  uint32_t token = 0;
  std::memcpy(&token, code.data() + index * 4, 4);
  return token;
}

TEST(ShaderAssembler, AssemblyBecomesByteCodeOfItsVersion) {
  struct Case {
    const char* m_szSource;
    uint32_t m_nVersionToken;
  };
  // The high half of each version token marks a vertex (0xFFFE) or pixel (0xFFFF) shader, and the
  // low half matches the 2_0 in the source.
  const Case kCases[] = {{"vs_2_0\ndcl_position v0\nmov oPos, v0\n", 0xFFFE0200},
                         {"ps_2_0\ndcl v0\nmov oC0, v0\n", 0xFFFF0200}};
  for (const Case& c : kCases) {
    std::vector<uint8_t> code;
    std::string error;
    ASSERT_TRUE(AssembleShader(c.m_szSource, &code, &error)) << error;
    EXPECT_TRUE(error.empty());
    // Room for at least the version token and the end token.
    ASSERT_GE(code.size(), 8u);
    EXPECT_EQ(code.size() % 4, 0u);
    EXPECT_EQ(Token(code, 0), c.m_nVersionToken);
    EXPECT_EQ(Token(code, code.size() / 4 - 1), 0x0000FFFFu) << "end token";
  }
}

TEST(ShaderAssembler, WrongAssemblyGivesTheLineAndLeavesTheCode) {
  std::vector<uint8_t> code = {1, 2, 3};
  std::string error;
  EXPECT_FALSE(AssembleShader("vs_2_0\nmov oPos, v0\nbogus r0\n", &code, &error));
  EXPECT_NE(error.find("line 3: Unknown instruction 'bogus'"), std::string::npos) << error;
  // The pre-filled bytes show that a failure neither clears nor partly writes the output.
  EXPECT_EQ(code, (std::vector<uint8_t>{1, 2, 3}));
}

// A shader that indexes its constants through a0 needs the indexed run named in the byte
// code's constant table (a comment block tagged "CTAB" after the version token).
TEST(ShaderAssembler, ConstantRangesGoIntoTheConstantTable) {
  const char kSource[] = "vs_2_0\ndcl_position v0\ndcl_texcoord v1\nmova a0.x, v1.x\nmov oPos, c[a0.x + 8]\n";
  std::vector<uint8_t> code;
  std::string error;
  // Only this call passes a range, naming the constants the shader indexes from c8.
  ASSERT_TRUE(AssembleShader(kSource, &code, &error, {{"mxBone", 8, 236}})) << error;
  // The token after the version is a comment token, marked by its low 16 bits, and the tag sits
  // right behind it at byte 8.
  EXPECT_EQ(Token(code, 1) & 0xFFFF, 0xFFFEu) << "a comment token";
  EXPECT_EQ(std::memcmp(code.data() + 8, "CTAB", 4), 0);
  const std::string bytes(code.begin(), code.end());
  EXPECT_NE(bytes.find("mxBone"), std::string::npos);
  std::vector<uint8_t> plain;
  ASSERT_TRUE(AssembleShader(kSource, &plain, &error)) << error;
  EXPECT_EQ(std::string(plain.begin(), plain.end()).find("CTAB"), std::string::npos);
}

}  // namespace
