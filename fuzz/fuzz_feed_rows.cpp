// Fuzz target of a downloaded feed's way to the news list, as the program takes it: the
// bytes in a working file, the file converted to UTF-8 in its place, the tree loaded from
// the file, the rows made, HTML shown as text. The first byte picks the Content-Type the
// server would have sent. Whatever the bytes, the file afterwards holds them unchanged or
// valid UTF-8; from valid UTF-8 every cell is valid UTF-8, and the screen gets valid UTF-8
// of every cell in any case.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "feeds/FeedRows.h"
#include "html/MarkupText.h"
#include "text/DocumentEncoding.h"
#include "text/TextEncoding.h"
#include "text/WholeFile.h"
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

// The working file of this process, in a folder of its own that goes with the process.
class TWorkingFile {
 public:
  TWorkingFile() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/fuzz_feed_rows-XXXXXX";
    if (!::mkdtemp(folder.data())) std::abort();
    folder_ = folder;
    path_ = folder + "/local.xml";
  }
  ~TWorkingFile() {
    ::unlink(path_.c_str());
    ::rmdir(folder_.c_str());
  }
  const std::string& Path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const TWorkingFile file;
  const std::string_view contentType = kContentTypes[data[0] % std::size(kContentTypes)];
  const TMarkup markup = data[0] & 0x80 ? TMarkup::Html : TMarkup::Xml;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  {
    std::ofstream out(file.Path(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out.flush()));
  }

  ConvertWorkingFile(file.Path(), contentType, markup);
  TFileBytes converted;
  Check(ReadWholeFile(file.Path(), converted));
  const std::string_view text = converted.View();
  const bool valid = IsValidUtf8(text);
  Check(valid || text == bytes);
  if (valid) Check(IsValidUtf8(HtmlAsText(text)));
  CarriesMarkup(text);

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
