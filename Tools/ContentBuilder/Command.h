#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// Each file of Commands/ registers one command of the ContentBuilder program:
//   static const Command kPack("pack", "<folder> <archive> [version]", Pack);
// A command that writes part of the demo content takes the content folder as its only
// argument and is registered as a demo step: "demo <folder>" runs every such step.
struct Command {
  using Function = int (*)(int argc, char** argv);  // the arguments after the command's name
  enum Kind { kTool, kDemoStep };
  Command(const char* name, const char* usage, Function function, Kind kind = kTool);

  const char* name;
  const char* usage;
  Function function;
  Kind kind;
  const Command* next;
};

// The body of a demo step whose files come from one maker: writes them below the content
// folder, the step's only argument; a file it can't write fails the step.
int WriteDemoFiles(const char* name, int argc, char** argv, std::vector<SArchiveFile> (*make)());
