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

bool ReportsSuccessWithoutAFile(const std::string&, const std::string&) { return true; }
bool Cancelled(const std::string&, const std::string&) { throw EActionCancelled("stopped"); }

}  // namespace

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(FetchSequence, HandsBackThePathWithTheHourglassShowing) {
  LoopbackServer server;
  server.Serve("/calendar.asp", "<html/>");
  TempDir dir;
  RecordingCursor cursor;
  const std::string path =
      FetchWorkingFile(server.Url("/calendar.asp"), dir.Folder(), "calendar.html", cursor);
  EXPECT_EQ(path, dir.Folder() + "calendar.html");
  EXPECT_EQ(dir.Read("calendar.html"), "<html/>");
  EXPECT_TRUE(cursor.hourglass);
}

TEST(FetchSequence, EndsTheActionWithTheDefaultCursorOnEitherError) {
  TempDir dir;
  dir.Write("local.xml", "stale");
  {
    RecordingCursor cursor;
    EXPECT_THAT([&] { FetchWorkingFile("http://", dir.Folder(), "local.xml", cursor); },
                ThrowsMessage<EActionError>(StrEq("Chyba připojení!!")));
    EXPECT_FALSE(cursor.hourglass);
    EXPECT_EQ(dir.Read("local.xml"), "stale");
  }
  {
    RecordingCursor cursor;
    EXPECT_THAT(
        [&] {
          FetchWorkingFile("http://x/", dir.Folder(), "new.xml", cursor,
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
  EXPECT_THROW(FetchWorkingFile("http://x/", dir.Folder(), "local.xml", cursor, Cancelled),
               EActionCancelled);
  EXPECT_FALSE(cursor.hourglass);
  EXPECT_EQ(dir.Read("local.xml"), "stale");
}
