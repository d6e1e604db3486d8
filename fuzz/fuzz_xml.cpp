// Arbitrary bytes through both tokenizers into a tree, which is edited and loaded
// again, then the tree's text form through a second load. On the way, what the
// tokenizers find in their one pass over each token (its name, whether it holds
// references, its text written or viewed) must agree with the token's text.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "xml/ECXMLParser.h"
#include "xml/ECXMLTokenizer.h"
#include "xml/XMLText.h"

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

template <typename Tokenizer>
void CheckTokens(const std::string& bytes) {
  std::istringstream in(bytes);
  try {
    Tokenizer tokenizer(in);
    std::string scratch;
    for (auto kind = tokenizer.TokenKind(); kind != xtEnd; kind = tokenizer.ReadToken()) {
      const std::string text = tokenizer.TokenText();
      std::string written(tokenizer.TokenSize(), '\0');
      written.resize(tokenizer.WriteTokenText(written.data()) - written.data());
      const bool tag = kind == xtStartTag || kind == xtEmptyTag;
      if (written != text || tokenizer.TokenView(scratch) != text ||
          (tag && tokenizer.TagNameSize() != TagNameOf(text).size()) ||
          (kind == xtText &&
           tokenizer.MayHoldReferences() != (text.find('&') != std::string::npos))) {
        __builtin_trap();
      }
    }
  } catch (const EParserError&) {
    // As above.
  }
}

// One edit, as program code makes them, of the element `choice` picks, so that
// the next load frees an edited tree; what moves out goes to `other`.
void Edit(TXMLItem& root, TXMLItem& other, unsigned choice) {
  TXMLItem* item = &root;
  for (unsigned depth = choice >> 3; depth > 0 && item->Count() > 0; --depth) {
    item = &item->Items(item->Count() - 1);
  }
  switch (choice & 7) {
    case 0:
      break;
    case 1:
      item->SetName("edited");
      break;
    case 2:
      item->Attributes().SetValues("k", "v");
      break;
    case 3:
      item->New().SetText("new");
      break;
    case 4:
      // The document element belongs to its parser.
      if (item != &root) item->SetParent(&other);
      break;
    case 5:
      if (item->Count() > 0) item->Delete(0);
      break;
    case 6:
      item->Clear();
      break;
    case 7:
      if (item->Count() > 1) item->Move(&item->Items(item->Count() - 1), 0);
      break;
  }
}

void LoadWriteAndLoadAgain(const std::string& bytes, bool large, bool crLf, unsigned edit) {
  TECXMLParser parser;
  TXMLItem other;
  parser.SetCrLfInAsString(crLf);
  Load(parser, bytes, large);
  Edit(parser.RootItem(), other, edit);
  Load(parser, bytes, large);
  TECXMLParser again;
  Load(again, parser.RootItem().AsString(2), large);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The last byte chooses the layout of the text form, the one before it the edit.
  const bool crLf = size > 0 && (data[size - 1] & 1) != 0;
  const unsigned edit = size > 1 ? data[size - 2] : 0;
  CheckTokens<TXMLTokenizer>(bytes);
  CheckTokens<TXMLLargeTokenizer>(bytes);
  LoadWriteAndLoadAgain(bytes, false, crLf, edit);
  LoadWriteAndLoadAgain(bytes, true, crLf, edit);
  return 0;
}
