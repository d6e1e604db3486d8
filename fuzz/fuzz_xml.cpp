// Arbitrary bytes through both tokenizers into a tree, then the tree's text form
// through a second load.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "xml/ECXMLParser.h"

namespace {

void Load(TECXMLParser& parser, const std::string& bytes, bool large) {
  std::istringstream in(bytes);
  try {
    if (large) {
      parser.RootItem().LoadFromLargeStream(in);
    } else {
      parser.LoadFromStream(in);
    }
  } catch (const EParserError&) {
    // Expected of arbitrary bytes; the tree keeps what was built.
  }
}

void LoadWriteAndLoadAgain(const std::string& bytes, bool large, bool crLf) {
  TECXMLParser parser;
  parser.SetCrLfInAsString(crLf);
  Load(parser, bytes, large);
  TECXMLParser again;
  Load(again, parser.RootItem().AsString(2), large);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The last byte chooses the layout of the text form.
  const bool crLf = size > 0 && (data[size - 1] & 1) != 0;
  LoadWriteAndLoadAgain(bytes, false, crLf);
  LoadWriteAndLoadAgain(bytes, true, crLf);
  return 0;
}
