/*
 * Checks reading a file into lines and saving lines to a file, using real files in a temporary
 * folder. Reading accepts CR LF, LF and CR, even mixed, while saving writes CR LF alone. Failures
 * to open or create a file must give the path in an EActionError.
 */
#include "market/TextLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "retrieval/FetchSequence.h"
#include "tests/support/TempDir.h"

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// A line end closes a line and does not open another, so "a\nb" and "a\nb\n" would both give two
// lines. CR LF counts once, but LF CR twice, which leaves an empty line between.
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
              ThrowsMessage<EActionError>(StrEq("Cannot open file \"" + path + "\"")));
}

TEST(TextLines, SaveEndsEachLineWithCrLfAndReplacesTheFile) {
  TempDir dir;
  // The old text is longer than the new, so a save that did not truncate would leave its tail
  // behind.
  dir.Write("localData.html", "old contents that are longer");
  SaveTextLines(dir.File("localData.html").string(), {"<table>", "", "</table>"});
  EXPECT_EQ(dir.Read("localData.html"), "<table>\r\n\r\n</table>\r\n");
}

TEST(TextLines, SavingWhereNoFileCanBeMadeNamesThePath) {
  TempDir dir;
  // The folder "missing" does not exist, and saving must not create it.
  const std::string path = dir.File("missing/localData.html").string();
  EXPECT_THAT([&] { SaveTextLines(path, {"x"}); },
              ThrowsMessage<EActionError>(StrEq("Cannot create file \"" + path + "\"")));
}
