#include "html/HtmlCells.h"

#include <cstddef>

#include "html/HtmlScan.h"
#include "html/HtmlText.h"
#include "text/Text.h"

namespace {

enum class TTableTag { kOther, kCellStart, kCellEnd };

// What the tag after a "<" means to the table's cells; `rest` is what follows the "<".
TTableTag TableTag(std::string_view rest) {
  const bool endTag = !rest.empty() && rest.front() == '/';
  if (endTag) rest.remove_prefix(1);
  // Only the name's first letters are looked at: the longest name that counts has five.
  std::size_t length = 0;
  while (length < rest.size() && length <= 5 && IsAsciiAlnum(rest[length])) ++length;
  const std::string_view name = rest.substr(0, length);
  const auto is = [&](std::string_view tag) { return SameText(name, tag); };
  if (is("td") || is("th")) return endTag ? TTableTag::kCellEnd : TTableTag::kCellStart;
  if (is("tr") || is("thead") || is("tbody") || is("tfoot")) return TTableTag::kCellEnd;
  // A table that starts inside a cell is that cell's content.
  if (is("table") && endTag) return TTableTag::kCellEnd;
  return TTableTag::kOther;
}

// Groups the pieces into runs, each a cell or the text between cells.
class TTableFields {
 public:
  TTableFields(std::vector<std::string>& pieces, std::vector<std::string>& fields)
      : pieces_(pieces), fields_(fields) {}

  void Piece(std::string_view text) {
    pieces_.emplace_back(text);
    run_.emplace_back(text);
  }

  void TagStart(std::string_view rest) {
    switch (TableTag(rest)) {
      case TTableTag::kCellStart:
        EndRun();
        inCell_ = true;
        break;
      case TTableTag::kCellEnd:
        EndRun();
        inCell_ = false;
        break;
      case TTableTag::kOther:
        break;
    }
  }

  // A cell still open at the end of the text gets its field too.
  void EndRun() {
    std::vector<std::string> kept = KeptPieces(run_);
    run_.clear();
    if (!inCell_) {
      for (std::string& text : kept) fields_.push_back(std::move(text));
      return;
    }
    std::string cell;
    for (const std::string& text : kept) {
      if (!cell.empty()) cell += ' ';
      cell += text;
    }
    fields_.push_back(std::move(cell));
  }

 private:
  std::vector<std::string>& pieces_;
  std::vector<std::string>& fields_;
  std::vector<std::string> run_;
  bool inCell_ = false;
};

}  // namespace

void ScanTableFields(std::string_view bytes, std::vector<std::string>& pieces, std::string& pending,
                     std::vector<std::string>& fields) {
  TTableFields table(pieces, fields);
  ScanHtml(bytes, table, pending);
  table.EndRun();
}
