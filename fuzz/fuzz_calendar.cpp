// Fuzz target of the calendar path, from the page's bytes to the rows: the cut, the
// extraction, the deal, then the date choices and the filter over the rows. Besides
// surviving any page, every row must hold six trimmed fields, every cell of the cut must
// give a field of its own, the fields must hold the texts of the pieces and nothing else,
// consecutive choices must differ, and "All" must give one panel row per event of the
// chosen day.
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calendar/CalendarPage.h"
#include "calendar/CalendarRows.h"
#include "calendar/DateChoices.h"
#include "calendar/EventFilter.h"
#include "html/HtmlText.h"
#include "text/Text.h"

namespace {

constexpr int kAllPairs = 4;

class TWorkingFolder {
 public:
  TWorkingFolder() {
    char name[] = "/tmp/fuzz_calendar.XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    folder_ = std::string(name) + "/";
  }
  ~TWorkingFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
};

void Check(bool holds) {
  if (!holds) std::abort();
}

bool IsField(const std::string& field) { return TrimView(field) == field; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The "<td" and "<th" of the text, in any letter case, that no other letter or digit follows.
std::size_t CellStarts(std::string text) {
  text = text.substr(0, text.find('\0'));
  std::size_t count = 0;
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const char t = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 2])));
    const bool more = i + 3 < text.size() && std::isalnum(static_cast<unsigned char>(text[i + 3]));
    if (text[i] == '<' && t == 't' && (d == 'd' || d == 'h') && !more) ++count;
  }
  return count;
}

// The non-empty texts, each followed by one space.
std::string Texts(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!text.empty()) joined += text + ' ';
  }
  return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TWorkingFolder working;
  const std::string page = working.Folder() + kCalendarPageFile;
  const std::string cut = working.Folder() + kCalendarCutFile;
  {
    std::ofstream out(page, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  CutCalendarPage(page, cut);
  const std::vector<TListRow> rows = ReadCalendarRows(cut);
  for (const TListRow& row : rows) {
    Check(IsField(row.caption) && row.subItems.size() == 5);
    for (const std::string& field : row.subItems) Check(IsField(field));
  }

  std::string pending;
  std::vector<std::string> fields;
  Check(ExtractTableFields(cut, pending, fields));
  Check(rows.size() == fields.size() / 6);
  Check(fields.size() >= CellStarts(ReadFile(cut)));
  Check(Texts(fields) == Texts(HtmlTextList()));

  const std::vector<std::string> choices = DateChoices(rows);
  for (std::size_t i = 1; i < choices.size(); ++i) Check(choices[i] != choices[i - 1]);

  const std::string key = choices.empty() ? std::string() : DateKey(choices.front());
  const std::vector<TListRow> panel =
      DealPanelRows(CollectedFields(rows, key, PairCodes(kAllPairs)));
  std::size_t next = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const TListRow& row = rows[i];
    if (DateKey(RowDate(row)) != key) continue;
    Check(next < panel.size());
    const TListRow& shown = panel[next++];
    Check(shown.caption == RowDate(row) && shown.subItems.size() == 5 &&
          shown.subItems[0] == row.caption && shown.subItems[1] == RowPair(row));
  }
  Check(next == panel.size());
  RemoveCalendarWorkingFiles(working.Folder());
  return 0;
}
