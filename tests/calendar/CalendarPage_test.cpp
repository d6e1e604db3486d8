/*
 * Checks how the table of events is cut out of a downloaded calendar page. FindMarkers gives the
 * indexes of the two marker lines, CutTable takes the lines between them, and CutCalendarPage does
 * the same from one file to another. RemoveCalendarWorkingFiles then clears both files away. The
 * tests on files work in temporary folders of their own.
 */
#include "calendar/CalendarPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "text/ActionError.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

// A line counts as a marker only if it equals this text once blanks and tabs around it are gone;
// letter case and the number of dashes matter.
const std::string kStart = "<!--- START MAIN CONTENT --->";
const std::string kEnd = "<!--- START NEXT-UP NAVIGATION --->";

struct CutCase {
  const char* name;
  std::vector<std::string> page;
  std::vector<std::string> cut;
};

}  // namespace

TEST(CalendarPage, CutsTheLinesBetweenTheMarkers) {
  const CutCase cases[] = {
      {"plain markers",
       {"<html>", kStart, "<table>", "a", "b", "</table>", kEnd, "</html>"},
       {"a", "b"}},
      {"markers with blanks and tabs around them",
       {"<html>", " \t" + kStart + "\t ", "<table>", "a", "</table>", "\t" + kEnd + "  ", "x"},
       {"a"}},
      {"cut lines are trimmed",
       {kStart, "<table>", "\t  <tr>a</tr>  \r", "</table>", kEnd},
       {"<tr>a</tr>"}},
      {"two start markers: the later counts",
       {kStart, "skip", "early", kStart, "<table>", "late", "</table>", kEnd},
       {"late"}},
      {"a start marker after the end marker is not seen",
       {"0", "1", "a", "b", kEnd, kStart, "<table>", "c", "</table>"},
       {"a"}},
      {"missing start marker: the cut begins at the third line",
       {"0", "1", "a", "b", "</table>", kEnd},
       {"a", "b"}},
      {"start marker in other letter case is not found",
       {"0", "<!--- start main content --->", "a", "b", "</table>", kEnd},
       {"a", "b"}},
      {"start marker with another number of dashes is not found",
       {"0", "<!-- START MAIN CONTENT -->", "a", "</table>", kEnd},
       {"a"}},
      {"missing end marker gives an empty cut", {"0", kStart, "<table>", "a", "b", "</table>"}, {}},
      {"end marker in other letter case is not found",
       {kStart, "<table>", "a", "</table>", "<!--- start next-up navigation --->"},
       {}},
      {"end marker with another number of dashes is not found",
       {kStart, "<table>", "a", "</table>", "<!-- START NEXT-UP NAVIGATION -->"},
       {}},
      {"markers too close for any line", {kStart, "<table>", "</table>", kEnd}, {}},
      {"a marker inside a longer line is not a marker",
       {kStart, "<table>", "a", "</table>", "<p>" + kEnd + "</p>"},
       {}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // ElementsAreArray also compares the length, so an empty expected cut accepts nothing but an
    // empty result.
    EXPECT_THAT(CutTable(c.page, FindMarkers(c.page)), ElementsAreArray(c.cut));
  }
}

TEST(CalendarPage, FindsTheMarkerLineIndexes) {
  const std::vector<std::string> page = {"x", kStart, "y", kEnd, kEnd};
  const TMarkerLines markers = FindMarkers(page);
  EXPECT_EQ(markers.start, 1u);
  // The first end marker counts, at 3 and not 4, whereas of two start markers before it the later
  // one does.
  EXPECT_EQ(markers.end, 3u);
}

TEST(CalendarPage, SavesTheCutOfADownloadedPageWithCrLfLines) {
  TempDir dir;
  // Line ends are mixed on purpose: LF and CRLF both have to be read, and the cut is written with
  // CRLF throughout.
  dir.Write("calendar.html", "<html>\n" + kStart + "\r\n<table>\r\n  <tr>\r\n\t<td>1</td>\n" +
                                 "</table>\n" + kEnd + "\n</html>\n");
  CutCalendarPage(dir.Folder() + "calendar.html", dir.Folder() + "local2.html");
  EXPECT_EQ(dir.Read("local2.html"), "<tr>\r\n<td>1</td>\r\n");
}

TEST(CalendarPage, WritesAnEmptyCutWhenTheEndMarkerIsMissing) {
  TempDir dir;
  dir.Write("calendar.html", kStart + "\n<table>\n<tr>\n</table>\n");
  // Old content that must not survive: an empty cut still replaces the file.
  dir.Write("local2.html", "stale");
  CutCalendarPage(dir.Folder() + "calendar.html", dir.Folder() + "local2.html");
  EXPECT_EQ(dir.Read("local2.html"), "");
}

TEST(CalendarPage, ReportsFilesThatCannotBeReadOrWritten) {
  TempDir dir;
  const std::string page = dir.Folder() + "calendar.html";
  // The page has not been written yet, so reading is what fails, and the message names that path.
  EXPECT_THAT([&] { CutCalendarPage(page, dir.Folder() + "local2.html"); },
              ThrowsMessage<EActionError>(StrEq("Cannot open file " + page)));
  // Now the page can be read, so the second failure comes from the output path, whose folder does
  // not exist.
  dir.Write("calendar.html", kStart + "\n");
  const std::string unwritable = dir.Folder() + "no/such/folder/local2.html";
  EXPECT_THAT([&] { CutCalendarPage(page, unwritable); },
              ThrowsMessage<EActionError>(StrEq("Cannot create file " + unwritable)));
}

TEST(CalendarPage, RemovesBothWorkingFilesAndIgnoresMissingOnes) {
  TempDir dir;
  dir.Write("calendar.html", "page");
  dir.Write("local2.html", "cut");
  dir.Write("data.txt", "fields");
  RemoveCalendarWorkingFiles(dir.Folder());
  EXPECT_FALSE(dir.Exists("calendar.html"));
  EXPECT_FALSE(dir.Exists("local2.html"));
  // Lies in the same folder but is not one of the two working files, so it stays.
  EXPECT_TRUE(dir.Exists("data.txt"));
  // The second call finds neither file and has to pass quietly.
  EXPECT_NO_THROW(RemoveCalendarWorkingFiles(dir.Folder()));
}
