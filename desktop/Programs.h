// Finding and running other programs, never through a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The executable file that `name` stands for: `name` itself when it holds a "/", else
// the first match in the folders of $PATH; empty when there is none.
std::string FindProgram(const std::string& name);

// The standard output of `argv` (argv[0] looked up with FindProgram), when the program
// was found and ended with status 0; its standard error is discarded.
std::optional<std::string> OutputOf(const std::vector<std::string>& argv);

// Starts the executable `program` with `argv` in a session of its own and returns
// without waiting for it to end; it never stays behind as this process's child. False
// when the program could not be executed (no such file, no permission, a bad interpreter).
bool StartDetached(const std::string& program, const std::vector<std::string>& argv);
