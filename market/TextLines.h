// Text files as lists of lines, the way the rate history reads and writes them.
#pragma once

#include <string>
#include <vector>

// The lines of the file at `path`, split at CR LF, a lone CR and a lone LF; a
// line end at the very end of the file adds no empty line. Throws EActionError
// "Cannot open file "<path>"" when the file cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path);

// Writes `lines` to `path`, each followed by CR LF, replacing an earlier file.
// Throws EActionError "Cannot create file "<path>"" when it cannot be written.
void SaveTextLines(const std::string& path, const std::vector<std::string>& lines);
