/*
 * Checks the reading and saving of text files as lists of lines, and the search for a pair of
 * marker lines in such a list. Reading takes any line end, saving writes CR LF only, and a file
 * that cannot be opened or created raises EActionError with its path.
 */
#include "text/TextLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "text/ActionError.h"
#include "tests/support/TempDir.h"

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// A line end closes a line and does not open another, so "a\r\nb\r\n" is two lines and an empty
// file none. CR LF counts once, but LF CR is two ends with an empty line between.
TEST(TextLines, ReadSplitsAtEveryKindOfLineEnd) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone LF", "a\nb", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"mixed, with an empty line", "a\r\n\nb\rc", {"a", "", "b", "c"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"empty file", "", {}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("page.html", c.bytes);
    EXPECT_EQ(ReadTextLines(dir.File("page.html").string()), c.lines);
  }
}

TEST(TextLines, ReadingAMissingFileNamesIt) {
  TempDir dir;
  const std::string path = dir.File("data.html").string();
  EXPECT_THAT([&] { ReadTextLines(path); },
              ThrowsMessage<EActionError>(StrEq("Cannot open file " + path)));
}

TEST(TextLines, SaveEndsEachLineWithCrLfAndReplacesTheFile) {
  TempDir dir;
  // The 28 old bytes are more than the 21 new ones, so a file that was not cut short would show
  // its old end.
  dir.Write("localData.html", "old contents that are longer");
  SaveTextLines(dir.File("localData.html").string(), {"<table>", "", "</table>"});
  EXPECT_EQ(dir.Read("localData.html"), "<table>\r\n\r\n</table>\r\n");
}

TEST(TextLines, SavingWhereNoFileCanBeMadeNamesThePath) {
  TempDir dir;
  // The folder "missing" is not there, and saving must not create it.
  const std::string path = dir.File("missing/localData.html").string();
  EXPECT_THAT([&] { SaveTextLines(path, {"x"}); },
              ThrowsMessage<EActionError>(StrEq("Cannot create file " + path)));
}

TEST(TextLines, TheLastStartMarkerBeforeTheFirstEndMarkerCounts) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    // Zero both for a marker on the first line and for no marker at all; only end can say that
    // nothing was found.
    std::size_t start;
    std::optional<std::size_t> end;
  } cases[] = {
      {"both", {"x", "<s>", "y", "<e>"}, 1, 3},
      {"trimmed of blanks and tabs", {" \t<s>\r", "<e> "}, 0, 1},
      {"a later start marker", {"<s>", "<s>", "<e>", "<s>"}, 1, 2},
      {"the first end marker ends the scan", {"<e>", "<s>", "<e>"}, 0, 0},
      {"no start marker", {"x", "y", "<e>"}, 0, 2},
      {"no end marker", {"x", "<s>"}, 1, std::nullopt},
      {"case counts", {"<S>", "<E>"}, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TMarkerLines markers = FindMarkerLines(c.lines, "<s>", "<e>");
    EXPECT_EQ(markers.start, c.start);
    EXPECT_EQ(markers.end, c.end);
  }
}
