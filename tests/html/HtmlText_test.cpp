/*
 * Pins down how ExtractHtmlText cuts a file into pieces of text, and how TailFrom and HeadTo clamp
 * their bounds. Text that a following tag ends becomes a piece in the list behind HtmlTextList();
 * text after the last tag comes back as the pending string. The list outlives a call, so the tests
 * also check that the next call replaces it and that a failed one empties it. Two further tests
 * use a large page and shifted content, because the scan works through the bytes in blocks.
 */
#include "html/HtmlText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct ExtractCase {
  const char* name;
  std::string file;
  std::vector<std::string> pieces;
  std::string pending;
};

// Text counts only after the first '>', so "Hello <b>x</b>" gives just "x". A lowercase "<td" with
// no text before it gives an empty piece; with text before it, it merely ends that text. Line ends
// inside a run become one space: "Hello\n  world" keeps its two leading blanks after that space
// and so shows three. Pending text, where there is any, carries one space on each side. The two
// NUL cases pass their lengths, 25 and 13, to carry the bytes behind the NUL.
const ExtractCase kExtractCases[] = {
    {"one piece", "<b>Hello</b>", {"Hello"}, ""},
    {"td cells give empty pieces", "<td>5</td><td></td>", {"", "5", ""}, ""},
    {"td in capitals gives nothing", "<TD>5</TD><TD></TD>", {"5"}, ""},
    {"text before a td tag is kept", "<b>x <td>", {"x"}, ""},
    {"run across two lines joined by one space", "<p>Hello  \nworld</p>", {"Hello world"}, ""},
    {"leading blanks of the next line stay", "<p>Hello\n  world</p>", {"Hello   world"}, ""},
    {"run across CR LF", "<p>Hello\r\nworld</p>", {"Hello world"}, ""},
    {"run across a lone CR", "<p>Hello\rworld</p>", {"Hello world"}, ""},
    {"empty and blank lines inside a run", "<p>Hello\n\n \t\r\n\rworld</p>", {"Hello world"}, ""},
    {"run over three lines", "<p>a\nb\nc</p>", {"a b c"}, ""},
    {"no tag end at all", "Hello world", {}, ""},
    {"text before the first tag end", "Hello <b>x</b>", {"x"}, ""},
    {"text after the last tag is pending", "<b>x</b>  tail  end ", {"x"}, " tail  end "},
    {"pending after a final line break", "<b>x</b>tail\n", {"x"}, " tail "},
    {"pending over two lines", "<b>x</b>one\ntwo", {"x"}, " one two "},
    {"blanks alone between two tags", "<b> \t\x01</b>", {""}, ""},
    {"blanks between a tag and the line end", "<b>  \n</b>", {}, ""},
    {"tag end in running text is dropped", "<b>a>b></b>", {"ab"}, ""},
    {"tag start inside running text ends the run", "<b>a < b</b>c<i>", {"a", "c"}, ""},
    {"tag start last on a line is no td", "<b><\ntd>x", {}, " x "},
    {"tag start second to last on a line is no td", "<b><t\nd>x", {}, " x "},
    {"td right before the file end", "<b><td", {""}, ""},
    {"tag start last in the file", "<b>a<", {"a"}, ""},
    {"tag spanning lines", "<b\nclass=\"x\">a</b>", {"a"}, ""},
    {"NUL ends the text", std::string("<b>x</b><i>y\0</i><u>z</u>", 25), {"x"}, " y "},
    {"NUL inside a tag", std::string("<b>x</b\0>z<i>", 13), {"x"}, ""},
    {"references stay as written", "<b>a&amp;b&nbsp;</b>", {"a&amp;b&nbsp;"}, ""},
    {"control codes trimmed, high bytes kept",
     "<b>\x1f\xa0x\x7f\xa0\x01</b>",
     {"\xa0x\x7f\xa0"},
     ""},
    {"table row",
     "<tr><td>12:30</td><td>USD</td></tr>\n<tr><td>1.5%</td></tr>",
     {"", "12:30", "", "USD", "", "1.5%"},
     ""},
    {"empty file", "", {}, ""},
};

// Printed by name: GoogleTest would otherwise print the case's bytes, padding
// included, which no one wrote.
void PrintTo(const ExtractCase& c, std::ostream* out) { *out << c.name; }

class Extract : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(Extract, GivesThePiecesAndThePendingText) {
  TempDir dir;
  dir.Write("page.html", GetParam().file);
  std::string pending = "left from before";
  ASSERT_TRUE(ExtractHtmlText(dir.File("page.html").string(), pending));
  EXPECT_EQ(HtmlTextList(), GetParam().pieces);
  EXPECT_EQ(pending, GetParam().pending);
}

INSTANTIATE_TEST_SUITE_P(HtmlText, Extract, ::testing::ValuesIn(kExtractCases),
                         CaseName<ExtractCase>);

TEST(ExtractHtmlText, FailsOnAFileThatCannotBeReadAndLeavesNothing) {
  TempDir dir;
  dir.Write("page.html", "<b>old</b>");
  // A successful extraction comes first, so that the list holds "old" and the failures below have
  // something to clear.
  std::string pending;
  ASSERT_TRUE(ExtractHtmlText(dir.File("page.html").string(), pending));
  ASSERT_THAT(HtmlTextList(), ElementsAre("old"));

  // The second path is the folder itself, which exists but cannot be read as a file.
  for (const std::string& path : {dir.File("missing.html").string(), dir.Folder()}) {
    SCOPED_TRACE(path);
    // Filled again in each round, since the failing call before has emptied it.
    pending = "left from before";
    EXPECT_FALSE(ExtractHtmlText(path, pending));
    EXPECT_THAT(HtmlTextList(), IsEmpty());
    EXPECT_EQ(pending, "");
  }
}

TEST(ExtractHtmlText, EachCallReplacesThePiecesOfTheLast) {
  TempDir dir;
  dir.Write("a.html", "<b>a</b><b>b</b>");
  dir.Write("c.html", "<b>c</b>");
  std::string pending;
  ASSERT_TRUE(ExtractHtmlText(dir.File("a.html").string(), pending));
  ASSERT_TRUE(ExtractHtmlText(dir.File("c.html").string(), pending));
  EXPECT_THAT(HtmlTextList(), ElementsAre("c"));
}

// The page has 20000 short runs. Its numbers take 88890 bytes and the markup nine bytes each,
// 268890 bytes in all. The tags are <i> because a td would add empty pieces, and the line break
// after each </i> gives no piece.
TEST(ExtractHtmlText, ReadsAPageLargerThanOneBlock) {
  std::string page;
  std::vector<std::string> cells;
  for (int i = 0; i < 20000; ++i) {
    cells.push_back(std::to_string(i));
    page += "<i>" + cells.back() + "</i>\r\n";
  }
  TempDir dir;
  dir.Write("big.html", page);
  std::string pending;
  ASSERT_TRUE(ExtractHtmlText(dir.File("big.html").string(), pending));
  EXPECT_EQ(HtmlTextList(), cells);
}

// The scan looks at the bytes in blocks; the rules must not notice where a block ends.
TEST(ExtractHtmlText, GivesTheSamePiecesWhereverABlockBoundaryFalls) {
  TempDir dir;
  // Each round moves everything behind the run one byte further. For a block of up to 140 bytes,
  // each later byte therefore falls once on each position in a block, the last and the first
  // included.
  for (std::size_t lead = 1; lead <= 140; ++lead) {
    SCOPED_TRACE(lead);
    const std::string run(lead, 'x');
    // "a " loses its trailing blank, the line break gives one space, " b" keeps its leading blank
    // and the stray '>' is dropped, hence "a  bc". Of the two tags in "<td><td>" the first only
    // ends "d" and the second gives the empty piece. The NUL is added as a string of its own,
    // since a literal would be cut there; it ends the text, so "e" is pending and "f<g>h" leaves
    // no trace.
    dir.Write("page.html",
              "<i>" + run + "</i>a \r\n b>c<td\n>d<td><td>e" + std::string(1, '\0') + "f<g>h");
    std::string pending;
    ASSERT_TRUE(ExtractHtmlText(dir.File("page.html").string(), pending));
    EXPECT_EQ(HtmlTextList(), (std::vector<std::string>{run, "a  bc", "d", ""}));
    EXPECT_EQ(pending, " e ");
  }
}

// TailFrom counts from 1, so position 4 of "12/25/2006" starts at "25/2006", and positions below 1
// give the whole text. HeadTo takes a length. Bounds past the end are no error: the tail is then
// empty and the head is the whole text.
TEST(TextBounds, TailFromAndHeadToClampTheirBounds) {
  struct Case {
    const char* name;
    std::string got;
    std::string expected;
  } cases[] = {
      {"tail from inside", TailFrom("12/25/2006", 4), "25/2006"},
      {"tail from the first", TailFrom("12/25/2006", 1), "12/25/2006"},
      {"tail from zero", TailFrom("12/25/2006", 0), "12/25/2006"},
      {"tail from below zero", TailFrom("12/25/2006", -7), "12/25/2006"},
      {"tail from the last", TailFrom("12/25/2006", 10), "6"},
      {"tail from just beyond", TailFrom("12/25/2006", 11), ""},
      {"tail from far beyond", TailFrom("12/25/2006", 1000), ""},
      {"tail of empty", TailFrom("", 1), ""},
      {"head inside", HeadTo("25/2006", 2), "25"},
      {"head of zero", HeadTo("25/2006", 0), ""},
      {"head below zero", HeadTo("25/2006", -1), ""},
      {"head of the length", HeadTo("25/2006", 7), "25/2006"},
      {"head beyond", HeadTo("25/2006", 1000), "25/2006"},
      {"head of empty", HeadTo("", 3), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.expected);
  }
}

}  // namespace
