// Which kind of document a file holds, told by its document element before it is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The prolog is looked at up to this many bytes; a document element that starts later is
// not found.
inline constexpr std::size_t kDocumentHeadBytes = 64 * 1024;

// The name of the first element of `text` as written ("gesmes:Envelope"), after a byte
// order mark, blanks, the XML declaration, processing instructions, comments and a
// document type declaration; empty when the text starts with anything else (character
// data), or ends before a name.
//
//   DocumentElementName("<?xml version=\"1.0\"?>\n<weeklyevents>");  // "weeklyevents"
std::string DocumentElementName(std::string_view text);

// The same for the first kDocumentHeadBytes of the file at `path`; empty when it cannot
// be read.
std::string DocumentElementNameOfFile(const std::string& path);
