#pragma once

#include <functional>
#include <string>
#include <vector>

// Notes that the benchmark of that name has run.
using NoteRan = std::function<void(const std::string& name)>;

// Runs the benchmarks (`run`, given what notes each one that ran) in a child process and
// returns the program's status: `run`'s own when it returned. A child that ended before, by a
// signal or by something inside a benchmark that ended the process (even with status 0), fails
// the program, the benchmark that did not finish named. `arguments` are the program's as it was
// started, which list the benchmarks again to name it.
int RunToTheEnd(const std::vector<std::string>& arguments, const std::function<int(const NoteRan&)>& run);
