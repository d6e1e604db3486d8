#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/TForm1.h"
#include "feeds/ListView.h"
#include "feeds/RowColours.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kRss2 =
    "<?xml version=\"1.0\"?>\r\n"
    "<rss version=\"2.0\">\r\n"
    "<channel>\r\n"
    "<title>Forex news</title><description>All about rates</description>\r\n"
    "<link>http://news.example/</link>\r\n"
    "<item><title>One</title><description>First</description><link>http://n/1</link>"
    "<pubDate>Mon, 21 Dec 2026</pubDate><Priority>1</Priority></item>\r\n"
    "<item><TITLE>Two</TITLE><link>http://n/2</link></item>\r\n"
    "<Item><title>Not an item</title></Item>\r\n"
    "<item><title>Don&#039;t panic</title><description><![CDATA[<b>bold</b> & raw]]>"
    "</description><pubDate>Tue, 22 Dec 2026</pubDate></item>\r\n"
    "</channel>\r\n"
    "</rss>\r\n";

// A feed window against a loopback server, with its working folder in a temporary one.
class NewsList : public ::testing::Test {
 protected:
  NewsList() : form(EndpointsAt(server.Base()), dir.Folder()) {}

  void Load(const std::string& body) {
    server.Serve("/feed.xml", body, 200, "application/xml");
    form.ComboBox1->setEditText(QString::fromStdString(server.Url("/feed.xml")));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
  }

  std::vector<TListRow> Rows() const { return form.ListView1->Rows(); }

  LoopbackServer server;
  TempDir dir;
  ErrorBoxRecorder box;
  TForm1 form;
};

}  // namespace

TEST_F(NewsList, Rss2GivesTheChannelRowThenOneRowPerItem) {
  Load(kRss2);
  EXPECT_TRUE(box.shown.empty());
  const std::vector<TListRow> rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].caption, "Forex news");
  EXPECT_EQ(rows[0].subItems,
            (std::vector<std::string>{"All about rates", "http://news.example/"}));
  EXPECT_EQ(rows[1].caption, "One");
  EXPECT_EQ(rows[1].subItems,
            (std::vector<std::string>{"First", "http://n/1", "Mon, 21 Dec 2026", "1"}));
  EXPECT_EQ(rows[2].caption, "Two") << "TITLE in capitals is found for title";
  EXPECT_EQ(rows[2].subItems, (std::vector<std::string>{"", "http://n/2", "", ""}));
  EXPECT_EQ(rows[3].caption, "Don't panic");
  EXPECT_EQ(rows[3].subItems[0], "<b>bold</b> & raw");
  EXPECT_EQ(form.ListView1->Selected(), 3);
  EXPECT_FALSE(dir.Exists("local.xml"));
  EXPECT_TRUE(form.StatusBar1->currentMessage().isEmpty());
}

TEST_F(NewsList, Rss1GivesOneRowPerChildOfTheDocumentElement) {
  Load(
      "<?xml version=\"1.0\"?>\n<rdf:RDF xmlns:rdf=\"r\">\n"
      "<channel><title>C</title><description>D</description><link>L</link></channel>\n"
      "<item><title>A</title><link>LA</link></item>\n"
      "<item><title>B</title></item>\n</rdf:RDF>\n");
  const std::vector<TListRow> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].caption, "C");
  EXPECT_EQ(rows[1].caption, "A");
  EXPECT_EQ(rows[1].subItems, (std::vector<std::string>{"", "LA"}));
  EXPECT_EQ(rows[2].caption, "B");
}

TEST_F(NewsList, RealWorldFeedShapesListEveryItem) {
  std::string oneLine = "<rss><channel><title>Long</title>";
  std::size_t oneLineItems = 0;
  for (; oneLine.size() < 20000; ++oneLineItems) {
    oneLine += "<item><title>Item " + std::to_string(oneLineItems) + "</title></item>";
  }
  oneLine += "</channel></rss>";
  struct Case {
    const char* name;
    std::string feed;
    std::size_t items;
  } cases[] = {
      {"descriptions in CDATA",
       "<rss>\n<channel><title>C</title>\n"
       "<item><title>A</title><description><![CDATA[a > b\n<i>c</i>]]></description></item>\n"
       "<item><title>B</title><description><![CDATA[]]></description></item>\n"
       "</channel></rss>\n",
       2},
      {"document type declaration",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE rss [\n<!ENTITY x \"y\">\n]>\n"
       "<rss><channel><title>C</title>\n<item><title>A</title></item>\n"
       "<item><title>B</title></item>\n<item><title>C</title></item>\n</channel></rss>\n",
       3},
      {"one line of 20 KB", oneLine, oneLineItems},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.feed);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(Rows().size(), c.items + 1);
  }
  EXPECT_EQ(Rows().back().caption, "Item " + std::to_string(oneLineItems - 1));
}

TEST_F(NewsList, AFeedThatCannotBeReadLeavesTheListEmptyAndTheFile) {
  struct Case {
    const char* name;
    std::string feed;
    std::string message;
  } cases[] = {
      {"unclosed markup", "<rss>\n<channel>\n<title>x</title>\n<item",
       "Unclosed markup on line 4."},
      {"empty file", "", "List index out of bounds (0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box.shown.clear();
    Load(c.feed);
    EXPECT_EQ(box.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(form.ListView1->Count(), 0);
    EXPECT_TRUE(dir.Exists("local.xml"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(NewsList, AFailedDownloadLeavesTheListAsItWas) {
  server.Serve("/gone.xml", "", 404);
  form.ComboBox1->setEditText(QString::fromStdString(server.Url("/gone.xml")));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(box.Messages(), std::vector<std::string>{"Chyba připojení!!"});
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].caption, "Autor:");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(NewsList, CzechTitlesReadCorrectlyInUtf8AndWindows1250) {
  const std::string utf8 = "Příliš žluťoučký kůň";
  const std::string cp1250 = "P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2";
  for (const std::string& title : {utf8, cp1250}) {
    Load("<rss><channel><title>" + title + "</title></channel></rss>");
    ASSERT_EQ(form.ListView1->Count(), 1);
    EXPECT_EQ(form.ListView1->topLevelItem(0)->text(0), QString::fromUtf8(utf8.c_str()));
    EXPECT_EQ(Rows()[0].caption, title) << "the row keeps the bytes of the feed";
  }
}

TEST_F(NewsList, RowsGiveBackTheFeedsBytesEvenWhereTheScreenDropsSome) {
  const std::string marked =
      "\xEF\xBB\xBF"
      "Byte order mark";
  Load("<rss><channel><title>" + marked + "</title></channel></rss>");
  ASSERT_EQ(form.ListView1->Count(), 1);
  EXPECT_EQ(Rows()[0].caption, marked);
}

TEST_F(NewsList, EvenRowsAreCreamOddRowsKeepTheListColours) {
  Load(kRss2);
  form.ListView1->clearSelection();
  form.resize(808, 530);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QImage shot = form.ListView1->viewport()->grab().toImage();
  const QColor base = form.ListView1->palette().color(QPalette::Base);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    const QRect rect = form.ListView1->visualItemRect(form.ListView1->topLevelItem(row));
    const QColor pixel = shot.pixelColor(rect.left() + 400, rect.center().y());
    EXPECT_EQ(pixel.rgb(), row % 2 == 0 ? clCream : base.rgb());
  }
}

TEST_F(NewsList, DoubleClickHandsTheRowsLinkToTheBrowser) {
  const std::filesystem::path calls = dir.File("browser-calls");
  const std::filesystem::path browser = dir.File("browser");
  WriteFileBytes(browser, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + calls.string() + "'\n");
  std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
  setenv("BROWSER", browser.c_str(), 1);
  // A desktop without a mail program, whatever this machine has: the link goes to the browser.
  const ScopedEnv configHome("XDG_CONFIG_HOME", dir.Path().string());
  const ScopedEnv configDirs("XDG_CONFIG_DIRS", dir.Path().string());
  const ScopedEnv dataHome("XDG_DATA_HOME", dir.Path().string());
  const ScopedEnv dataDirs("XDG_DATA_DIRS", dir.Path().string());

  form.ListView1->clearSelection();
  form.ListView1DblClick();
  const std::string link = "mailto:" + form.Endpoints().makerEmail;
  EXPECT_EQ(form.StatusBar1->currentMessage().toStdString(), link);
  for (int i = 0; i < 100 && !std::filesystem::exists(calls); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(ReadFileBytes(calls), "1|" + link + "|");
  unsetenv("BROWSER");
}

TEST_F(NewsList, DoubleClickOnAnEmptyListDoesNothing) {
  form.ListView1->Clear();
  form.StatusBar1->showMessage("before");
  form.ListView1DblClick();
  EXPECT_EQ(form.StatusBar1->currentMessage(), "before");
}
