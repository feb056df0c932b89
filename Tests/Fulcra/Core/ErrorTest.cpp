/*
 * Error prints "file(line): message" to standard error and exits with code 1. Assert and REPORT
 * pass the report to ErrorHandler when one is set. Without a handler, Assert writes the report and
 * returns. Death tests run in a child process, so the globals they set stay there, and the other
 * tests reset ErrorHandler to null.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Core/Error.h"

TEST(ErrorDeathTest, ErrorPrintsSourceAndLineThenExits) {
  EXPECT_EXIT(
      {
        ErrorFile = "Fulcra/Core/CVFS.cpp";
        ErrorLine = 42;
        Error("No such file: %s", "a.txt");
      },
      testing::ExitedWithCode(1), "^Fulcra/Core/CVFS\\.cpp\\(42\\): No such file: a\\.txt\n$");
}

TEST(ErrorDeathTest, FatalMacroNamesItsCaller) {
  EXPECT_EXIT(FATAL("Not supported"), testing::ExitedWithCode(1), "(^|/)ErrorTest\\.cpp\\([0-9]+\\): Not supported");
}

TEST(ErrorDeathTest, LongMessagesAreCutAt4095) {
  const std::string long5000(5000, 'm');
  // The 5000-character message is cut to 4095 characters before the newline.
  EXPECT_EXIT(Error("%s", long5000.c_str()), testing::ExitedWithCode(1), "^[^\n]*\\): m{4095}\n$");
}

namespace {
// Keeps the last report as file|line|message, so one comparison checks all three.
std::string g_seen;
int g_reports = 0;
void Remember(const char* file, int line, const char* message) {
  ++g_reports;
  g_seen = std::string(file) + "|" + std::to_string(line) + "|" + message;
}
}  // namespace

TEST(Error, AssertReportsAndReturns) {
  ErrorHandler = Remember;
  g_reports = 0;
  Assert(true, "never");
  ASSERT(1 + 1 == 2, "never");
  EXPECT_EQ(g_reports, 0);
  ErrorFile = "x.cpp";
  ErrorLine = 7;
  Assert(false, "bad %d", 3);
  EXPECT_EQ(g_seen, "x.cpp|7|bad 3");
  ErrorHandler = nullptr;
}

TEST(Error, ReportNamesItsCallerNotAnEarlierReport) {
  ErrorHandler = Remember;
  g_reports = 0;
  ErrorFile = "earlier.cpp";
  ErrorLine = 1;
  // The check proves that REPORT sets its own file and line and does not keep earlier.cpp and 1.
  const int line = __LINE__ + 1;
  REPORT("no spawner \"%s\"", "Pan");
  EXPECT_EQ(g_reports, 1);
  EXPECT_EQ(g_seen, std::string(__FILE__) + "|" + std::to_string(line) + "|no spawner \"Pan\"");
  ErrorHandler = nullptr;
}

TEST(ErrorDeathTest, AssertWithoutHandlerWritesToStandardError) {
  // exit(0) is reached only because Assert returns.
  EXPECT_EXIT(
      {
        ErrorFile = "y.cpp";
        ErrorLine = 9;
        Assert(false, "Bad MatrixMultiply param");
        exit(0);
      },
      testing::ExitedWithCode(0), "^y\\.cpp\\(9\\): assertion: Bad MatrixMultiply param\n$");
}

TEST(ErrorDeathTest, HandlerSeesTheReportBeforeTheEnd) {
  // Only the handler's line reaches stderr, yet Error still exits with 1.
  EXPECT_EXIT(
      {
        ErrorHandler = [](const char*, int, const char* message) { fprintf(stderr, "handled %s\n", message); };
        Error("boom");
      },
      testing::ExitedWithCode(1), "^handled boom\n$");
}
