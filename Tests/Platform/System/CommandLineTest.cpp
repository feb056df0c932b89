/*
 * Checks that SetCommandLine keeps its arguments for lookup by index, nullptr outside 0..count-1,
 * and joins those after the program path into a text, each followed by a space.
 */
#include <gtest/gtest.h>

#include "Platform/System/CommandLine.h"

TEST(CommandLine, KeepsTheArgumentsAndTheTextAfterTheProgram) {
  const char* const arguments[] = {"/usr/bin/Pannato", "-multisample", "4"};
  Platform::SetCommandLine(3, arguments);
  EXPECT_EQ(Platform::GetArgumentCount(), 3);
  EXPECT_STREQ(Platform::GetArgument(0), "/usr/bin/Pannato");
  EXPECT_STREQ(Platform::GetArgument(2), "4");
  EXPECT_EQ(Platform::GetArgument(3), nullptr);
  EXPECT_EQ(Platform::GetArgument(-1), nullptr);
  EXPECT_STREQ(Platform::GetCommandLineText(), "-multisample 4 ");

  // With only the program path, the text is empty rather than null.
  Platform::SetCommandLine(1, arguments);
  EXPECT_STREQ(Platform::GetCommandLineText(), "");
}
