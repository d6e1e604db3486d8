// Text files as lists of lines, the way the calendar reads and writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of `bytes`: a line ends at a line feed, with or without a carriage return
// before it; a line feed at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes);

// The lines of the file at `path`, split as SplitLines does. Throws EActionError
// "Cannot open file "<path>"" when the file cannot be read.
std::vector<std::string> ReadLines(const std::string& path);

// Writes `lines` to `path`, each followed by CR LF, replacing an earlier file.
// Throws EActionError "Cannot create file "<path>"" when it cannot be written.
void SaveLines(const std::string& path, const std::vector<std::string>& lines);
