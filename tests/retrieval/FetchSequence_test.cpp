#include "retrieval/FetchSequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

class RecordingCursor : public TBusyCursor {
 public:
  void Hourglass() override { hourglass = true; }
  void Default() override { hourglass = false; }
  bool hourglass = false;
};

TDownloadResult ReportsSuccessWithoutAFile(const std::string&, const std::string&,
                                           const TRequestHeaders&) {
  TDownloadResult result;
  result.ok = true;
  result.status = 200;
  return result;
}
TDownloadResult Cancelled(const std::string&, const std::string&, const TRequestHeaders&) {
  throw EActionCancelled("stopped");
}

}  // namespace

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(FetchSequence, HandsBackThePathWithTheHourglassShowing) {
  LoopbackServer server;
  server.Serve("/calendar.asp", "<html/>");
  TempDir dir;
  RecordingCursor cursor;
  const std::string path = FetchWorkingFile(server.Url("/calendar.asp"), dir.Folder(),
                                            "calendar.html", TMarkup::Html, cursor);
  EXPECT_EQ(path, dir.Folder() + "calendar.html");
  EXPECT_EQ(dir.Read("calendar.html"), "<html/>");
  EXPECT_TRUE(cursor.hourglass);
}

TEST(FetchSequence, EndsTheActionWithTheDefaultCursorOnEitherError) {
  TempDir dir;
  dir.Write("local.xml", "stale");
  {
    RecordingCursor cursor;
    EXPECT_THAT(
        [&] { FetchWorkingFile("http://", dir.Folder(), "local.xml", TMarkup::Xml, cursor); },
        ThrowsMessage<EActionError>(StrEq("Chyba připojení!!")));
    EXPECT_FALSE(cursor.hourglass);
    EXPECT_EQ(dir.Read("local.xml"), "stale");
  }
  {
    RecordingCursor cursor;
    EXPECT_THAT(
        [&] {
          FetchWorkingFile("http://x/", dir.Folder(), "new.xml", TMarkup::Xml, cursor,
                           ReportsSuccessWithoutAFile);
        },
        ThrowsMessage<EActionError>(StrEq("Soubor chybně uložen!")));
    EXPECT_FALSE(cursor.hourglass);
  }
}

TEST(FetchSequence, LetsACancelledDownloadEndTheActionWithTheDefaultCursor) {
  TempDir dir;
  dir.Write("local.xml", "stale");
  RecordingCursor cursor;
  EXPECT_THROW(
      FetchWorkingFile("http://x/", dir.Folder(), "local.xml", TMarkup::Xml, cursor, Cancelled),
      EActionCancelled);
  EXPECT_FALSE(cursor.hourglass);
  EXPECT_EQ(dir.Read("local.xml"), "stale");
}

TEST(FetchSequence, LeavesTheWorkingFileInUtf8) {
  LoopbackServer server;
  // "Kč" in ISO-8859-2, named only by the server.
  server.Serve("/rates.xml", "<rss>K\xe8</rss>", 200, "text/xml; charset=iso-8859-2");
  server.Serve("/utf8.xml", "<rss>K\xc4\x8d</rss>", 200, "text/xml");
  TempDir dir;
  RecordingCursor cursor;
  for (const char* path : {"/rates.xml", "/utf8.xml"}) {
    SCOPED_TRACE(path);
    FetchWorkingFile(server.Url(path), dir.Folder(), "local.xml", TMarkup::Xml, cursor);
    EXPECT_EQ(dir.Read("local.xml"), "<rss>K\xc4\x8d</rss>");
  }
}
