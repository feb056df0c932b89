#pragma once

// Each file of Commands/ registers one command of the ContentBuilder program:
//   static const Command kPack("pack", "<folder> <archive> [version]", Pack);
struct Command {
  using Function = int (*)(int argc, char** argv);  // the arguments after the command's name
  Command(const char* name, const char* usage, Function function);

  const char* name;
  const char* usage;
  Function function;
  const Command* next;
};
