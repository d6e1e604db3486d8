/*
 * Checks that ExtractTableFields turns an HTML file into one field per table cell, blank cells
 * included, and one field per piece of text outside the cells. Each page goes into a temporary
 * folder first, because the function takes a path. Its results come back in three places: the
 * fields, the pending text and the list behind HtmlTextList(). The plain extraction fills that
 * list too, so the cases also compare it and the pending text with a direct ScanHtmlText of the
 * same bytes.
 */
#include "html/HtmlCells.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/HtmlScan.h"
#include "html/HtmlText.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct FieldsCase {
  const char* name;
  std::string file;
  std::vector<std::string> fields;
};

// An opened cell gives a field even when nothing follows it, so "<td>a</td><td>" gives "a" and "".
// A line break inside a cell becomes one space and the next line's leading blanks stay, so a break
// and two blanks make the three blanks in "Non-Farm   Payrolls". The NUL case passes its length,
// 21, because a string built from the bare literal would stop at the NUL.
const FieldsCase kFieldsCases[] = {
    {"one piece a cell", "<tr><td>a</td><td>b</td></tr>", {"a", "b"}},
    {"blank cell first", "<tr><td></td><td>b</td><td>c</td></tr>", {"", "b", "c"}},
    {"blank cell in the middle", "<tr><td>a</td><td></td><td>c</td></tr>", {"a", "", "c"}},
    {"blank cell last", "<tr><td>a</td><td>b</td><td></td></tr>", {"a", "b", ""}},
    {"two blank cells side by side",
     "<tr><td>a</td><td></td><td> </td><td>d</td></tr>",
     {"a", "", "", "d"}},
    {"a row of blank cells only", "<tr><td></td><td>\t</td><td>\r\n</td></tr>", {"", "", ""}},
    {"attributes and capitals",
     "<TR><TD CLASS=\"x\">a</TD><Td>b</tD><th scope=col>c</th><TH\r\nalign=left></TH></TR>",
     {"a", "b", "c", ""}},
    {"pieces of one cell joined by one space",
     "<td><b>Non-Farm</b> <i>Payrolls</i><br>(Oct)</td>",
     {"Non-Farm Payrolls (Oct)"}},
    {"a cell's lines joined as one piece",
     "<td>Non-Farm\r\n  Payrolls</td>",
     {"Non-Farm   Payrolls"}},
    {"a cell ends at the next cell", "<tr><td>a<td><td>c</tr>", {"a", "", "c"}},
    {"a cell ends with its row", "<tr><td>a</tr> x <tr><td></tr>", {"a", "x", ""}},
    {"a cell ends with its row group and its table",
     "<thead><tr><th>h</thead> x <tbody><tr><td>b</table> y",
     {"h", "x", "b"}},
    {"text outside cells gives a field a piece", "<p>a</p><p> </p><p>b<br>c</p>", {"a", "b", "c"}},
    {"names that only begin like a cell's",
     "<tda>a</tda><thx>b</thx><trs>c</trs><tables>d</tables>",
     {"a", "b", "c", "d"}},
    {"a table inside a cell", "<td>x<table><tr><td>a</td></tr></table> y</td>", {"x", "a", "y"}},
    {"a cell still open at the end", "<td>a</td><td>b<i>", {"a", "b"}},
    {"a cell opened last", "<td>a</td><td>", {"a", ""}},
    {"the text after the last tag is no field", "<td>a</td> tail", {"a"}},
    {"a NUL ends the text", std::string("<td>a</td><td>b\0</td>", 21), {"a", ""}},
    {"no cells, no pieces", "", {}},
};

// Printed by name: GoogleTest would otherwise print the case's bytes, padding
// included, which no one wrote.
void PrintTo(const FieldsCase& c, std::ostream* out) { *out << c.name; }

class TableFields : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(TableFields, GiveOneFieldForEachCell) {
  TempDir dir;
  dir.Write("cut.html", GetParam().file);
  // Both outputs start filled, so a call that appended to them instead of replacing them would
  // fail the comparisons.
  std::string pending = "left from before";
  std::vector<std::string> fields = {"left from before"};
  ASSERT_TRUE(ExtractTableFields(dir.File("cut.html").string(), pending, fields));
  EXPECT_EQ(fields, GetParam().fields);

  // The pieces and the pending text are those of the plain extraction.
  std::vector<std::string> pieces;
  std::string scanPending;
  ScanHtmlText(GetParam().file, pieces, scanPending);
  EXPECT_EQ(HtmlTextList(), pieces);
  EXPECT_EQ(pending, scanPending);
}

INSTANTIATE_TEST_SUITE_P(HtmlCells, TableFields, ::testing::ValuesIn(kFieldsCases),
                         CaseName<FieldsCase>);

TEST(ExtractTableFields, FailsOnAFileThatCannotBeReadAndLeavesNothing) {
  TempDir dir;
  std::string pending = "left from before";
  std::vector<std::string> fields = {"left from before"};
  EXPECT_FALSE(ExtractTableFields(dir.File("missing.html").string(), pending, fields));
  EXPECT_THAT(fields, IsEmpty());
  // A failed read has to empty the shared list too, or a caller could go on with the pieces of an
  // earlier page.
  EXPECT_THAT(HtmlTextList(), IsEmpty());
  EXPECT_EQ(pending, "");
}

// For a lowercase td the plain scan also puts an empty piece in the list ahead of the cell's text,
// so the last check holds only if KeptPieces leaves those out.
TEST(ExtractTableFields, CellsWithOnePieceEachGiveTheKeptPieces) {
  const std::string page =
      "<table>\r\n<tr><th>Date</th><th class=t>Time</th></tr>\r\n"
      "<tr><td>1/23/2006</td><td><b>08:30</b></td></tr>\r\n<p>note</p>\r\n</table>";
  TempDir dir;
  dir.Write("cut.html", page);
  std::string pending;
  std::vector<std::string> fields;
  ASSERT_TRUE(ExtractTableFields(dir.File("cut.html").string(), pending, fields));
  EXPECT_THAT(fields, ElementsAre("Date", "Time", "1/23/2006", "08:30", "note"));
  EXPECT_EQ(fields, KeptPieces(HtmlTextList()));
}

}  // namespace
