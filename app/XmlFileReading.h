// Reading an XML working file on a download's worker, away from the window's parser.
#pragma once

#include <string>

#include "xml/ECXMLParser.h"

// Loads the file at `path` into a parser of its own, set as the window's parser is
// (`crLfInAsString`), and returns what `read` makes of its document element. Throws what
// LoadFromFile throws.
//   ReadXmlFile(path, true, [](TXMLItem& root) { return FeedRows(root); });
template <class Read>
auto ReadXmlFile(const std::string& path, bool crLfInAsString, Read read) {
  TECXMLParser parser;
  parser.SetCrLfInAsString(crLfInAsString);
  parser.LoadFromFile(path);
  return read(parser.RootItem());
}
