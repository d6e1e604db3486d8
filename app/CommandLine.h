// The program's command line: --help and --version, and the options of Qt itself
// (-platform, -style, -reverse, ...), which the application object takes out of the
// arguments. Anything else is an error, so that a mistyped option is never ignored.
#pragma once

#include <string>
#include <vector>

struct TCommandLine {
  enum class TAction { Run, Help, Version, Error };
  TAction action = TAction::Run;
  // For an error: one line that names what was wrong.
  std::string error;
};

// Reads the arguments after the program's name.
//
//   ReadCommandLine({"-style", "Fusion"}).action  // Run: an option of Qt's
//   ReadCommandLine({"--colour"}).error           // "dravelt: unknown option '--colour'"
TCommandLine ReadCommandLine(const std::vector<std::string>& args);

std::string UsageText();
std::string VersionText();
