// Fuzz target of a downloaded feed's way to the news list, as the program takes it: the
// bytes in a working file, the file converted to UTF-8 in its place, the tree loaded from
// the file, the rows made, HTML shown as text. The first byte picks the Content-Type the
// server would have sent. Whatever the bytes, the file afterwards holds them unchanged or
// valid UTF-8; from valid UTF-8 every cell is valid UTF-8, and the screen gets valid UTF-8
// of every cell in any case. The bytes read as base64, as Atom content may be, give
// three bytes for every four characters of the alphabet.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "feeds/FeedRows.h"
#include "fuzz/WorkingFile.h"
#include "html/MarkupText.h"
#include "text/Base64.h"
#include "text/DocumentEncoding.h"
#include "text/Text.h"
#include "text/TextEncoding.h"
#include "xml/ECXMLParser.h"

namespace {

constexpr const char* kContentTypes[] = {
    "",
    "application/rss+xml",
    "text/xml; charset=iso-8859-2",
    "text/xml; charset=\"utf-8\"",
    "text/html; charset=windows-1252",
    "application/xml; charset=UTF-16LE",
    "text/xml; charset=utf-32",
    "text/xml; charset=x-bogus",
};

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const TFuzzWorkingFile file;
  const std::string_view contentType = kContentTypes[data[0] % std::size(kContentTypes)];
  const TMarkup markup = data[0] & 0x80 ? TMarkup::Html : TMarkup::Xml;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string text = file.Converted(bytes, contentType, markup);
  const bool valid = IsValidUtf8(text);
  Check(valid || text == bytes);
  if (valid) Check(IsValidUtf8(HtmlAsText(text)));
  CarriesMarkup(text);
  if (const std::optional<std::string> decoded = DecodeBase64(bytes)) {
    const auto alphabet =
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return !IsSpace(c) && c != '='; });
    Check(decoded->size() == static_cast<std::size_t>(alphabet) * 3 / 4);
  }

  TECXMLParser parser;
  try {
    parser.LoadFromFile(file.Path());
    const auto checkCell = [valid](const std::string& cell) {
      if (valid) Check(IsValidUtf8(cell));
      Check(IsValidUtf8(ScreenText(cell)));
    };
    for (const TListRow& row : FeedRows(parser.RootItem())) {
      checkCell(row.caption);
      for (const std::string& cell : row.subItems) checkCell(cell);
    }
  } catch (const EParserError&) {
    // Expected of arbitrary bytes.
  } catch (const EListError&) {
    // A document element without children.
  }
  return 0;
}
