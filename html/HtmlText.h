// Reduces an HTML file to the texts that stand between its tags.
#pragma once

#include <string>
#include <vector>

// The pieces of the last ExtractHtmlText call, in file order, trimmed, maybe empty.
const std::vector<std::string>& HtmlTextList();

// Fills HtmlTextList from the file at `path`; `pending` receives the text after the
// last tag. False when the file cannot be opened or read, or the scan fails; raises nothing.
bool ExtractHtmlText(const std::string& path, std::string& pending);

// ExtractHtmlText that also gives the fields of the file's table cells (ScanTableFields)
// in `fields`, which it empties first.
bool ExtractTableFields(const std::string& path, std::string& pending,
                        std::vector<std::string>& fields);

// Characters from the 1-based `position` to the end; the whole text for 1 or less.
std::string TailFrom(const std::string& text, int position);

// The first `count` characters; empty for 0 or less.
std::string HeadTo(const std::string& text, int count);

// The pieces that hold text: each trimmed, the empty ones left out, in order.
std::vector<std::string> KeptPieces(const std::vector<std::string>& pieces);
