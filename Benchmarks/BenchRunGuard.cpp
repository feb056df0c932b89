/*
 * Runs the benchmarks in a forked child that writes a "ran <name>" line over a pipe as each one
 * reports, then an "end" line once the run returns. The parent reads the pipe to EOF, waits for
 * the child and judges its exit status together with those lines. If the end line is missing, the
 * child died mid-run. The parent then starts this binary again with --benchmark_list_tests=true
 * and blames the first listed benchmark that has no ran line.
 */
#include "BenchRunGuard.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>

namespace {

const char kRanPrefix[] = "ran ";
const char kEndLine[] = "end";

// Retries reads interrupted by a signal and stops at EOF or any other error; only newline-ended
// pieces become lines, so a line cut off by a crash is dropped.
std::vector<std::string> ReadLines(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The output of the program started again with these arguments, line by line.
std::vector<std::string> OutputOf(const std::vector<std::string>& arguments) {
  int fds[2];
  // O_CLOEXEC keeps both pipe ends out of the exec'd program, except the write end copied onto
  // stdout, since dup2 does not copy the flag.
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Re-runs this same binary through /proc/self/exe; if exec fails, _exit(127) leaves the child
    // without running the parent's exit handlers.
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  // The parent's copy of the write end must be closed, or ReadLines would never see EOF.
  close(fds[1]);
  std::vector<std::string> lines = child > 0 ? ReadLines(fds[0]) : std::vector<std::string>();
  close(fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return lines;
}

// The first benchmark of the run that did not report, as the program lists them.
std::string Unfinished(std::vector<std::string> arguments, const std::set<std::string>& ran) {
  arguments.push_back("--benchmark_list_tests=true");
  for (const std::string& name : OutputOf(arguments)) {
    // Empty lines are skipped; the first listed name with no ran line is blamed.
    if (!name.empty() && !ran.count(name)) return name;
  }
  return "a benchmark";
}

// Runs in the child: each benchmark that ran, then the end, one line each.
int ReportToParent(int fd, const std::function<int(const NoteRan&)>& run) {
  FILE* report = fdopen(fd, "w");
  const int status = run([report](const std::string& name) {
    fprintf(report, "%s%s\n", kRanPrefix, name.c_str());
    fflush(report);
  });
  // Written only after run returns, so a process exit inside a benchmark leaves it out.
  fprintf(report, "%s\n", kEndLine);
  fclose(report);
  return status;
}

int Judge(const std::vector<std::string>& arguments, const std::vector<std::string>& lines, int status) {
  std::set<std::string> ran;
  bool ended = false;
  for (const std::string& line : lines) {
    if (line == kEndLine) ended = true;
    if (line.rfind(kRanPrefix, 0) == 0) ran.insert(line.substr(sizeof kRanPrefix - 1));
  }
  // Only a normal exit after the end line passes run's own status through unchanged.
  if (WIFEXITED(status) && ended) return WEXITSTATUS(status);
  const std::string culprit = Unfinished(arguments, ran);
  if (WIFSIGNALED(status)) {
    fprintf(stderr, "pannato_bench: %s ended the program with signal %d; %zu benchmarks had run\n", culprit.c_str(),
            WTERMSIG(status), ran.size());
    // Follows the shell's 128 + signal convention: SIGSEGV, 11, gives 139.
    return 128 + WTERMSIG(status);
  }
  fprintf(stderr, "pannato_bench: %s ended the program with status %d before the benchmarks' end; %zu had run\n",
          culprit.c_str(), WEXITSTATUS(status), ran.size());
  // An early exit with status 0 still fails, as 1.
  return WEXITSTATUS(status) != 0 ? WEXITSTATUS(status) : 1;
}

}  // namespace

int RunToTheEnd(const std::vector<std::string>& arguments, const std::function<int(const NoteRan&)>& run) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    perror("pannato_bench: pipe");
    return 1;
  }
  // Flushes stdio before fork so buffered output is not written twice, once by each process.
  fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    perror("pannato_bench: fork");
    return 1;
  }
  if (child == 0) {
    close(fds[0]);
    // The child returns into main rather than exiting here, so main's shutdown runs in it and
    // run's status becomes its exit status.
    return ReportToParent(fds[1], run);
  }
  close(fds[1]);
  // Draining the pipe before waitpid keeps a child that fills the pipe from blocking while the
  // parent waits.
  const std::vector<std::string> lines = ReadLines(fds[0]);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return Judge(arguments, lines, status);
}
