#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QStyleFactory>
#include <memory>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/TForm1.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/support/EncodedText.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolTip.h"
#include "widgets/ListView.h"
#include "widgets/RowColours.h"

namespace {

// Row numbers in many tests rest on this feed: 0 is the channel, 1 is One, 2 is Two and 3 is Don't
// panic. Only One has a priority, and Two lacks a description and a date. The element named Item
// with a capital gives no row, although TITLE in capitals is accepted as a title.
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

// A stand-in for the user's browser: a script named by $BROWSER that writes down its
// arguments, on a desktop without a mail program, whatever this machine has, so that
// "mailto:" links go to the browser too.
class StandInBrowser {
 public:
  explicit StandInBrowser(const TempDir& dir)
      : calls_(dir.File("browser-calls")),
        program_(WrittenProgram(dir.File("browser"), calls_)),
        browser_("BROWSER", program_.string()),
        configHome_("XDG_CONFIG_HOME", dir.Path().string()),
        configDirs_("XDG_CONFIG_DIRS", dir.Path().string()),
        dataHome_("XDG_DATA_HOME", dir.Path().string()),
        dataDirs_("XDG_DATA_DIRS", dir.Path().string()) {}

  // The argument count and the arguments, each followed by "|", once the browser has run.
  std::string Calls() const {
    // The browser runs as a process of its own, so its file can appear after the click has
    // returned. The wait ends as soon as the file exists and gives up after 100 rounds of 20 ms,
    // about two seconds.
    for (int i = 0; i < 100 && !std::filesystem::exists(calls_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ReadFileBytes(calls_);
  }

 private:
  static std::filesystem::path WrittenProgram(const std::filesystem::path& program,
                                              const std::filesystem::path& calls) {
    WriteFileBytes(program, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + calls.string() + "'\n");
    // Without the execute permission the script could not be started as a program.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
  }

  // Members are initialised in this order, whatever the constructor's list says: WrittenProgram
  // needs calls_, and browser_ needs the path in program_. Moving calls_ below program_ would
  // write the script with a path that is not constructed yet.
  std::filesystem::path calls_;
  std::filesystem::path program_;
  ScopedEnv browser_;
  ScopedEnv configHome_;
  ScopedEnv configDirs_;
  ScopedEnv dataHome_;
  ScopedEnv dataDirs_;
};

// A feed window against a loopback server, with its working folder in a temporary one.
class NewsList : public ::testing::Test {
 protected:
  NewsList() : form(EndpointsAt(server.Base()), dir.Folder()) {}

  // The load is finished when the click returns, so tests can check the rows on the next line.
  // Each call replaces what the server gives at the same path, which lets one test load several
  // feeds in turn.
  void Load(const std::string& body, const std::string& contentType = "application/xml") {
    server.Serve("/feed.xml", body, 200, contentType);
    form.ComboBox1->setEditText(QString::fromStdString(server.Url("/feed.xml")));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
  }

  // These are the rows as stored, with just the sub-items they were given. A channel row of an RSS
  // feed has two of them, where Screen() gives six cells for the same row and leaves the missing
  // ones empty.
  std::vector<TListRow> Rows() const { return form.ListView1->Rows(); }

  // The texts of the list's cells on screen, row by row.
  std::vector<std::vector<std::string>> Screen() const {
    std::vector<std::vector<std::string>> screen;
    for (int r = 0; r < form.ListView1->Count(); ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < form.ListView1->columnCount(); ++c) {
        cells.push_back(form.ListView1->Text(r, c).toStdString());
      }
      screen.push_back(cells);
    }
    return screen;
  }

  // The form must stay last: its constructor uses server and dir, and members are destroyed in
  // reverse order, so the server, the folder and the recorder are still there while the form goes
  // away.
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
  // Missing elements become empty sub-items, so a later value never slides under the wrong
  // heading. An RSS 2.0 item has four sub-items even when just its link is given.
  EXPECT_EQ(rows[2].subItems, (std::vector<std::string>{"", "http://n/2", "", ""}));
  EXPECT_EQ(rows[3].caption, "Don't panic");
  EXPECT_EQ(rows[3].subItems[0], "bold & raw") << "HTML in a description shows as its text";
  // A load ends with the last row selected, here index 3 of four rows. Tests that look at colours
  // or at an unselected list must clear this selection first.
  EXPECT_EQ(form.ListView1->Selected(), 3);
  // The working file is gone after a load that succeeds; the tests for unreadable feeds expect it
  // to stay.
  EXPECT_FALSE(dir.Exists("local.xml"));
  EXPECT_TRUE(form.StatusBar1->currentMessage().isEmpty());
}

// In this format the items stand beside the channel instead of inside it, so the rows come from
// the children of the document element, in document order.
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
  // Items of this shape carry two sub-items, the description and the link, against four for an RSS
  // 2.0 item.
  EXPECT_EQ(rows[1].subItems, (std::vector<std::string>{"", "LA"}));
  EXPECT_EQ(rows[2].caption, "B");
}

TEST_F(NewsList, RealWorldFeedShapesListEveryItem) {
  std::string oneLine = "<rss><channel><title>Long</title>";
  std::size_t oneLineItems = 0;
  // Items are added until the text reaches 20000 bytes, with no line break anywhere. The count
  // goes up with each one and the numbering starts at 0, so the last title is the count minus one.
  for (; oneLine.size() < 20000; ++oneLineItems) {
    oneLine += "<item><title>Item " + std::to_string(oneLineItems) + "</title></item>";
  }
  oneLine += "</channel></rss>";
  // Each feed holds something that reading by lines or by the next angle bracket would trip over:
  // a bracket, a line break and a tag inside CDATA, declarations nested in the document type, or a
  // whole feed on one line.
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
    // The extra row is the channel's own, which comes before the items.
    EXPECT_EQ(Rows().size(), c.items + 1);
  }
  // The long feed is the last case, so its rows are still in the list after the loop.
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
    // The recorder keeps adding to its messages, so without this the second case would also see
    // the first one's.
    box.shown.clear();
    Load(c.feed);
    EXPECT_EQ(box.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(form.ListView1->Count(), 0);
    EXPECT_TRUE(dir.Exists("local.xml"));
    // An override cursor applies to the whole application, so one left behind by a failed load
    // would stay over every window.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

// The answer is refused before the list is touched: the About row, the one row a new window holds,
// is still there with its caption.
TEST_F(NewsList, AFailedDownloadLeavesTheListAsItWas) {
  server.Serve("/gone.xml", "", 404);
  form.ComboBox1->setEditText(QString::fromStdString(server.Url("/gone.xml")));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(box.Messages(), std::vector<std::string>{"The server answered 404 Not Found for " +
                                                     server.Url("/gone.xml") + "."});
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].caption, "Autor:");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(NewsList, CzechTitlesReadCorrectlyInUtf8AndWindows1250) {
  const std::string utf8 = "Příliš žluťoučký kůň";
  // The same title in single bytes. Its second byte, F8, cannot occur in UTF-8, so this feed,
  // which names no encoding, has to be read as Windows-1250 and still give the same text as the
  // first.
  const std::string cp1250 = "P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2";
  for (const std::string& title : {utf8, cp1250}) {
    Load("<rss><channel><title>" + title + "</title></channel></rss>");
    ASSERT_EQ(form.ListView1->Count(), 1);
    EXPECT_EQ(form.ListView1->Text(0, 0), QString::fromUtf8(utf8.c_str()));
    EXPECT_EQ(Rows()[0].caption, utf8) << "the row holds the text that the screen shows";
  }
}

TEST_F(NewsList, RowsGiveBackTheFeedsBytesEvenWhereTheScreenDropsSome) {
  // The literal is in two pieces because a hex escape takes in as many hex digits as follow it: in
  // one piece, the B of Byte would become part of the last escape. The mark stands inside the
  // title here, not at the start of the feed, so it is part of the text and must be kept in the
  // row.
  const std::string marked =
      "\xEF\xBB\xBF"
      "Byte order mark";
  Load("<rss><channel><title>" + marked + "</title></channel></rss>");
  ASSERT_EQ(form.ListView1->Count(), 1);
  EXPECT_EQ(Rows()[0].caption, marked);
}

TEST_F(NewsList, EvenRowsAreCreamOddRowsKeepTheListColours) {
  Load(kRss2);
  // The load leaves row 3 selected, and a selected row is painted in the highlight colour instead
  // of its own.
  form.ListView1->clearSelection();
  form.resize(808, 530);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QImage shot = form.ListView1->viewport()->grab().toImage();
  const QColor base = form.ListView1->palette().color(QPalette::Base);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    const QRect rect = form.ListView1->visualRect(form.ListView1->model()->index(row, 0));
    // The sample lies 400 pixels in from the row's left edge at half its height, and the width
    // given to resize above keeps that point within the window. Rows 0 and 2 must be cream, rows 1
    // and 3 the palette's base colour.
    const QColor pixel = shot.pixelColor(rect.left() + 400, rect.center().y());
    EXPECT_EQ(pixel.rgb(), row % 2 == 0 ? clCream : base.rgb());
  }
}

// With nothing selected a double click still opens a link, here that of the About row. Enter
// differs: without a selected row it opens nothing.
TEST_F(NewsList, DoubleClickHandsTheRowsLinkToTheBrowser) {
  const StandInBrowser browser(dir);
  form.ListView1->clearSelection();
  form.ListView1DblClick();
  const std::string link = "mailto:" + form.Endpoints().makerEmail;
  EXPECT_EQ(form.StatusBar1->currentMessage().toStdString(), link);
  EXPECT_EQ(browser.Calls(), "1|" + link + "|");
}

// The text set beforehand must survive, which shows that the handler leaves the status bar alone
// when there is no row to open.
TEST_F(NewsList, DoubleClickOnAnEmptyListDoesNothing) {
  form.ListView1->Clear();
  form.StatusBar1->showMessage("before");
  form.ListView1DblClick();
  EXPECT_EQ(form.StatusBar1->currentMessage(), "before");
}

TEST_F(NewsList, EnterInTheFeedBoxLoadsTheFeed) {
  server.Serve("/feed.xml", kRss2, 200, "application/xml");
  form.ComboBox1->setEditText(QString::fromStdString(server.Url("/feed.xml")));
  QTest::keyClick(form.ComboBox1, Qt::Key_Return);
  EXPECT_TRUE(box.shown.empty());
  // Comparing the whole list of requests shows that one press of Enter starts one download, not
  // two.
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/feed.xml"});
  ASSERT_EQ(Rows().size(), 4u);
  EXPECT_EQ(Rows()[0].caption, "Forex news");
}

TEST_F(NewsList, EnterOnASelectedRowOpensItsLinkAsADoubleClickDoes) {
  Load(kRss2);
  const StandInBrowser browser(dir);
  form.ListView1->Select(1);
  QTest::keyClick(form.ListView1, Qt::Key_Return);
  EXPECT_EQ(form.StatusBar1->currentMessage(), "http://n/1");
  EXPECT_EQ(browser.Calls(), "1|http://n/1|");
}

TEST_F(NewsList, EnterWithNoRowSelectedOpensNothing) {
  form.ListView1->clearSelection();
  QTest::keyClick(form.ListView1, Qt::Key_Enter);
  EXPECT_TRUE(form.StatusBar1->currentMessage().isEmpty());
}

TEST_F(NewsList, CopyPutsTheSelectedRowsCellsOnTheClipboardSeparatedByTabs) {
  Load(kRss2);
  QAction* copy = form.ListView1->findChild<QAction*>("CopyAction");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(form.ListView1->contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_TRUE(form.ListView1->actions().contains(copy)) << "offered in the context menu";
  EXPECT_EQ(copy->text(), "Copy");
  EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));

  // A copy holds the cells the row was given, not all six columns. The channel row therefore ends
  // after its link, while Two ends in two tabs that stand for its empty date and priority.
  struct Case {
    const char* name;
    int row;
    std::function<void()> copy;
    QString expected;
  } cases[] = {
      {"Ctrl+C on an item row", 1,
       [&] { QTest::keyClick(form.ListView1, Qt::Key_C, Qt::ControlModifier); },
       "One\tFirst\thttp://n/1\tMon, 21 Dec 2026\t1"},
      {"Copy from the menu on the channel row", 0, [&] { copy->trigger(); },
       "Forex news\tAll about rates\thttp://news.example/"},
      {"empty cells keep their place", 2,
       [&] { QTest::keyClick(form.ListView1, Qt::Key_C, Qt::ControlModifier); },
       "Two\t\thttp://n/2\t\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the clipboard keeps the text of an earlier case from passing for this one's copy.
    QGuiApplication::clipboard()->clear();
    form.ListView1->Select(c.row);
    c.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.expected);
  }
}

// Columns count from 0, so 2 is the URL and 5 is Data2. The About row has no sub-item for column
// 5, and a cell without text must give no tip either.
TEST_F(NewsList, ACutCellShowsItsWholeTextAsATipAndACellThatFitsNone) {
  const QString link = QString::fromStdString("mailto:" + form.Endpoints().makerEmail);
  EXPECT_EQ(ToolTipOver(*form.ListView1, 0, 2), link) << "the 50-pixel URL column cuts it";
  EXPECT_EQ(ToolTipOver(*form.ListView1, 0, 0), QString()) << "Autor: fits";
  EXPECT_EQ(ToolTipOver(*form.ListView1, 0, 5), QString()) << "an empty cell";
}

TEST_F(NewsList, ADoubleClickOnAColumnsDividerFitsItToItsContents) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QHeaderView* header = form.ListView1->header();
  EXPECT_EQ(header->sectionResizeMode(2), QHeaderView::Interactive);
  ASSERT_EQ(form.ListView1->columnWidth(2), 50);
  // This is the last pixel of the URL column: with a width of 50, a section that starts at x is
  // clicked at x + 49. The header takes a double click so close to the edge as one on the divider,
  // and half the header's height keeps the point inside it.
  const int divider = header->sectionViewportPosition(2) + header->sectionSize(2) - 1;
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(divider, header->height() / 2));
  EXPECT_GT(form.ListView1->columnWidth(2), 50);
  EXPECT_EQ(ToolTipOver(*form.ListView1, 0, 2), QString()) << "the link fits now";
}

TEST_F(NewsList, AWorkingFileThatCannotBeRemovedIsLeftWithoutAnErrorBox) {
  // Once the rows are in, the working file turns into a folder that holds a file, which
  // no removal of a file can take away.
  QObject::connect(form.ListView1->model(), &QAbstractItemModel::rowsInserted, [&] {
    // Removing a folder that is not empty throws, so this slot counts on the load adding its rows
    // in a single insertion; a second signal would fail here instead of in the form.
    std::filesystem::remove(dir.File("local.xml"));
    std::filesystem::create_directory(dir.File("local.xml"));
    WriteFileBytes(dir.File("local.xml") / "kept", "x");
  });
  Load(kRss2);
  EXPECT_TRUE(box.shown.empty());
  EXPECT_EQ(Rows().size(), 4u);
  EXPECT_EQ(form.ListView1->Selected(), 3) << "the load went on to its end";
  EXPECT_TRUE(dir.Exists("local.xml"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(NewsList, CreamRowsReadWellUnderALightAndADarkPalette) {
  // The style is destroyed at the end of this statement. That does no harm to the palette, which
  // is returned by value.
  QPalette dark = std::unique_ptr<QStyle>(QStyleFactory::create("Fusion"))->standardPalette();
  dark.setColor(QPalette::Base, QColor(0x30, 0x2f, 0x2e));
  dark.setColor(QPalette::AlternateBase, QColor(0x3f, 0x3f, 0x36));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::WindowText, Qt::white);
  const struct {
    const char* name;
    QPalette palette;
  } cases[] = {{"light", form.ListView1->palette()}, {"dark", dark}};
  Load(kRss2);
  form.ListView1->clearSelection();
  // Clearing the selection leaves the current index in place, and a focus frame drawn around that
  // cell would add pixels that are not text.
  form.ListView1->setCurrentIndex(QModelIndex());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.ListView1->setPalette(c.palette);
    const QImage shot = form.ListView1->viewport()->grab().toImage();
    // Two rows are enough: row 0 is cream and row 1 has the palette's base colour. The hard case
    // is row 0 under the dark palette, where the palette's white text would hardly show on cream,
    // so the row needs a dark text colour of its own.
    for (int row = 0; row < 2; ++row) {
      SCOPED_TRACE(row);
      // The caption cell: the contrast of its most distinct pixel is that of its text.
      const QRect cell = form.ListView1->visualRect(form.ListView1->model()->index(row, 0));
      const QRgb background = row % 2 == 0 ? clCream : c.palette.color(QPalette::Base).rgb();
      // The lowest possible ratio is 1, between two equal colours, so a cell without visible text
      // stays at 1 and fails the check below.
      double best = 1;
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
          best = std::max(best, ContrastRatio(shot.pixel(x, y), background));
        }
      }
      // A pixel near the cell's right edge, beyond the caption, confirms that the contrast was
      // measured against the colour really painted there.
      EXPECT_EQ(shot.pixel(cell.right() - 1, cell.center().y()), background);
      EXPECT_GE(best, 4.5);
    }
  }
}

namespace {

// Each title has letters that the other's single-byte encodings lack: ř is not in ISO-8859-1, and
// ñ is not in Windows-1250. Hence only the Unicode cases can carry both.
const std::string kCzechTitle = "Příliš žluťoučký kůň úpěl ďábelské ódy";
// The ampersand goes into the feed unescaped and has to come back unchanged, so the reader must
// put up with one that starts no reference.
const std::string kWesternTitle = "Año nuevo: £ rises ½ point, café & crème";

struct EncodingCase {
  const char* name;
  const char* encoding;  // as iconv writes it
  const char* declared;  // as the feed or the server names it
  std::vector<std::string> titles;
  // Put before the encoded text as raw bytes, without conversion. Cases that leave it out get
  // none.
  const char* byteOrderMark = "";
};

// The title serves as the description too, so one feed checks both columns. The titles in use
// contain no tags, and turning a description into plain text therefore leaves them as they are.
std::string Channel(const std::vector<std::string>& titles) {
  std::string channel = "<rss version=\"2.0\">\r\n<channel>\r\n<title>Feed</title>\r\n";
  for (const std::string& title : titles) {
    channel +=
        "<item><title>" + title + "</title><description>" + title + "</description></item>\r\n";
  }
  return channel + "</channel>\r\n</rss>\r\n";
}

}  // namespace

TEST_F(NewsList, EveryEncodingShowsTheSameText) {
  const std::vector<std::string> both = {kCzechTitle, kWesternTitle};
  const EncodingCase cases[] = {
      {"utf-8", "UTF-8", "UTF-8", both},
      {"utf-8 with a byte order mark", "UTF-8", "UTF-8", both, "\xEF\xBB\xBF"},
      {"utf-16 le", "UTF-16LE", "UTF-16LE", both},
      {"iso-8859-1", "ISO-8859-1", "ISO-8859-1", {kWesternTitle}},
      {"windows-1252", "WINDOWS-1252", "windows-1252", {kWesternTitle, "“Quotes” – €"}},
      {"iso-8859-2", "ISO-8859-2", "ISO-8859-2", {kCzechTitle}},
      {"windows-1250", "WINDOWS-1250", "windows-1250", {kCzechTitle, "„Uvozovky“ – €"}},
  };
  for (const EncodingCase& c : cases) {
    // Each case is loaded twice. First the XML declaration names the encoding and the content type
    // has no charset; then the charset names it and the declaration is silent. Each source must be
    // enough by itself.
    for (const bool inHeader : {false, true}) {
      SCOPED_TRACE(std::string(c.name) +
                   (inHeader ? ", named by the server only" : ", named by the declaration"));
      const bool wide = std::string(c.encoding) == "UTF-16LE";
      // A feed in UTF-16 names it by its byte order mark, the only one that can be read.
      const std::string mark = wide && !inHeader ? "\xFF\xFE" : c.byteOrderMark;
      // In UTF-16 the first pass is declared as plain UTF-16 after the bytes FF FE, while the
      // second has no mark and depends on the server's UTF-16LE for the byte order.
      const std::string declaration = inHeader ? "<?xml version=\"1.0\"?>\r\n"
                                               : std::string("<?xml version=\"1.0\" encoding=\"") +
                                                     (wide ? "UTF-16" : c.declared) + "\"?>\r\n";
      // The declaration is converted together with the channel, so in UTF-16 its letters take two
      // bytes each as well.
      Load(mark + EncodedText(declaration + Channel(c.titles), c.encoding),
           inHeader ? std::string("application/rss+xml; charset=") + c.declared
                    : "application/rss+xml");
      EXPECT_TRUE(box.shown.empty());
      const auto screen = Screen();
      ASSERT_EQ(screen.size(), c.titles.size() + 1);
      // Row 0 is the channel's, so title i is in row i + 1.
      for (std::size_t i = 0; i < c.titles.size(); ++i) {
        EXPECT_EQ(screen[i + 1][0], c.titles[i]);
        EXPECT_EQ(screen[i + 1][1], c.titles[i]);
        EXPECT_EQ(Rows()[i + 1].caption, c.titles[i]) << "the row holds what the screen shows";
      }
    }
  }
}

// The two sources disagree, and the bytes follow the server. The letter ř is the byte F8 in
// ISO-8859-2; read by the declaration's windows-1252 it would show as ø.
TEST_F(NewsList, TheServersCharsetWinsOverTheDeclaration) {
  Load(EncodedText("<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + Channel({kCzechTitle}),
                   "ISO-8859-2"),
       "text/xml; charset=iso-8859-2");
  ASSERT_EQ(Screen().size(), 2u);
  EXPECT_EQ(Screen()[1][0], kCzechTitle);
}

// The number 8211 is the Unicode code point of the en dash, not a byte of Windows-1250, so it must
// not pass through the feed's encoding. The é after it shows that decoding carries on correctly
// past the reference.
TEST_F(NewsList, ReferencesJoinTheTextOfAWindows1250Feed) {
  Load(EncodedText(
      "<?xml version=\"1.0\" encoding=\"windows-1250\"?>" + Channel({"Příklad &#8211; test é"}),
      "WINDOWS-1250"));
  ASSERT_EQ(Screen().size(), 2u);
  EXPECT_EQ(Screen()[1][0], "Příklad – test é");
}

TEST_F(NewsList, AnUndeclaredFeedThatIsNotUtf8IsReadAsWindows1250) {
  // A charset that names no known encoding counts the same as none: the bytes are not valid UTF-8,
  // and Windows-1250 is what remains.
  for (const char* contentType : {"text/xml", "text/xml; charset=no-such-charset"}) {
    SCOPED_TRACE(contentType);
    Load(EncodedText("<?xml version=\"1.0\"?>" + Channel({kCzechTitle}), "WINDOWS-1250"),
         contentType);
    ASSERT_EQ(Screen().size(), 2u);
    EXPECT_EQ(Screen()[1][0], kCzechTitle);
  }
}

// The entries cover the choices Atom leaves open. The alternate link wins over the self link
// before it, but a related link is used when it is the only one. The published date wins over the
// updated one, which fills in when the first is missing. Tags are removed from html and xhtml
// text, with a space between paragraphs, while the summary has no type, counts as plain text and
// keeps its <blink>.
TEST_F(NewsList, AnAtomFeedGivesTheFeedRowAndOneRowPerEntry) {
  Load(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n"
      "<title>Forex blog</title><subtitle type=\"html\">Rates &lt;i&gt;daily&lt;/i&gt;</subtitle>\n"
      "<link rel=\"self\" href=\"http://blog/atom\"/><link rel=\"alternate\" "
      "href=\"http://blog/\"/>\n"
      "<entry><title>Koruna posílila</title><link href=\"http://blog/1\"/>\n"
      "<published>2026-12-21T08:00:00Z</published><updated>2026-12-22T08:00:00Z</updated>\n"
      "<summary>History of the &lt;blink&gt; tag</summary></entry>\n"
      "<entry><title>Second</title><link rel=\"related\" href=\"http://blog/2\"/>\n"
      "<updated>2026-12-22T09:00:00Z</updated>\n"
      "<content type=\"html\">&lt;p&gt;Yields "
      "&lt;b&gt;fell&lt;/b&gt;&lt;/p&gt;&lt;p&gt;again&lt;/p&gt;"
      "</content></entry>\n"
      "<entry><title>Third</title><content type=\"xhtml\"><div "
      "xmlns=\"http://www.w3.org/1999/xhtml\"><p>One</p><p>Two</p></div></content></entry>\n"
      "</feed>\n",
      "application/atom+xml");
  EXPECT_TRUE(box.shown.empty());
  using Cells = std::vector<std::string>;
  EXPECT_EQ(Screen(),
            (std::vector<Cells>{
                {"Forex blog", "Rates daily", "http://blog/", "", "", ""},
                {"Koruna posílila", "History of the <blink> tag", "http://blog/1",
                 "2026-12-21T08:00:00Z", "", ""},
                {"Second", "Yields fell again", "http://blog/2", "2026-12-22T09:00:00Z", "", ""},
                {"Third", "One Two", "", "", "", ""},
            }));
  // The row widths match those of RSS 2.0: two sub-items for the feed, and four for an entry, the
  // last being an empty priority.
  EXPECT_EQ(Rows()[0].subItems.size(), 2u);
  EXPECT_EQ(Rows()[1].subItems.size(), 4u);
  EXPECT_EQ(form.ListView1->Selected(), 3);
}

// An escaped description is decoded twice. XML turns "&amp;ndash;" into "&ndash;", and HTML turns
// that into a dash, with a space for the line break before it. CDATA skips the first step, so its
// "&amp;" is left to the HTML step. Titles get the XML step alone.
TEST_F(NewsList, HtmlInADescriptionShowsAsPlainText) {
  Load(
      "<rss><channel><title>News</title>\n"
      "<item><title>Escaped &lt;b&gt;</title><description>Treasury yields fell for a "
      "&lt;b&gt;third&lt;/b&gt; day&lt;br/&gt;&amp;ndash; again</description>"
      "<link>http://n/1?a=1&amp;b=2</link></item>\n"
      "<item><title>CDATA</title><description><![CDATA[<p>Breaking:</p> <b>Big News</b> "
      "&amp; more]]></description></item>\n"
      "</channel></rss>\n");
  const auto screen = Screen();
  ASSERT_EQ(screen.size(), 3u);
  EXPECT_EQ(screen[1][0], "Escaped <b>") << "titles stay as written";
  EXPECT_EQ(screen[1][1], "Treasury yields fell for a third day – again");
  EXPECT_EQ(screen[1][2], "http://n/1?a=1&b=2");
  EXPECT_EQ(screen[2][1], "Breaking: Big News & more");
}

TEST_F(NewsList, HeadingsFollowWhatTheListHolds) {
  const std::string withoutPriority =
      "<rss><channel><title>C</title><item><title>A</title></item></channel></rss>";
  // The order of the cases matters, since they share one form: the last one shows that a feed
  // brings the news headings back after the calendar has replaced them.
  const struct {
    const char* name;
    std::function<void()> load;
    QStringList headings;
  } cases[] = {
      {"the About row at start", [] {}, {"Titulek", "Popis", "URL", "Datum", "Data1", "Data2"}},
      {"a feed that gives priorities",
       [&] { Load(kRss2); },
       {"Titulek", "Popis", "URL", "Datum", "Priority", "Data2"}},
      {"calendar rows",
       [&] {
         // The first row supplies all six headings here: its caption becomes the first and its
         // five sub-items the rest.
         form.PutCalendarRows({{"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}},
                                {"08:30", {"1/23/2006", "EU", "ECB rate", "2.25%", "2.00%"}}});
       },
       {"Time", "Date", "Pair", "Description", "Forecast", "Previous"}},
      {"a feed without priorities after the calendar",
       [&] { Load(withoutPriority); },
       {"Titulek", "Popis", "URL", "Datum", "Data1", "Data2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.load();
    EXPECT_EQ(form.ListView1->Headings(), c.headings);
  }
}

TEST_F(NewsList, ALoadFitsEachColumnToItsLongestTextUpToAThirdOfTheView) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // At 400 letters this title is wider than the view, so its column must stop at the limit.
  const std::string longTitle(400, 'W');
  Load("<rss><channel><title>" + longTitle +
       "</title><link>http://news.example/a/rather/long/link/to/the/channel</link>"
       "<item><title>A</title><pubDate>Mon, 21 Dec 2026 10:00:00 GMT</pubDate></item>"
       "</channel></rss>");
  ASSERT_TRUE(box.shown.empty());
  const QFontMetrics metrics(form.ListView1->font());
  // The limit depends on the real width of the view, which is why the window is shown first. Equal
  // bounds in the table below ask for an exact width; the others leave room for the cell's
  // margins.
  const int third = form.ListView1->viewport()->width() / 3;
  const struct {
    const char* name;
    int column;
    int atLeast;
    int atMost;
  } cases[] = {
      {"a title wider than a third of the view, cut there", 0, third, third},
      {"an empty description keeps the designed width", 1, 200, 200},
      {"the link, whole", 2,
       metrics.horizontalAdvance("http://news.example/a/rather/long/link/to/the/channel"), third},
      {"the date, at least the designed width", 3, 150, third},
      {"an empty column keeps the designed width", 5, 50, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GE(form.ListView1->columnWidth(c.column), c.atLeast);
    EXPECT_LE(form.ListView1->columnWidth(c.column), c.atMost);
  }
  EXPECT_EQ(ToolTipOver(*form.ListView1, 0, 2), QString()) << "the link shows whole";
}

// Calendar rows as a source with the events' own pages gives them: the heading row first.
std::vector<TListRow> CalendarRowsWithPages() {
  TListRow heading{"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}};
  TListRow withPage{"08:30", {"1/23/2006", "EU", "ECB rate", "2.25%", "2.00%"}};
  // The address belongs to the row but is not one of its cells. The heading and the last row leave
  // it unset, which marks them as having no page.
  withPage.url = "http://calendar.example/events/ecb-rate";
  TListRow withoutPage{"13:30", {"1/23/2006", "US", "CPI", "0.2%", "0.1%"}};
  return {heading, withPage, withoutPage};
}

// A calendar row without an address shows a notice in the status bar instead of opening something
// else. With no selection the double click falls on the heading row, which has no page either.
TEST_F(NewsList, ACalendarRowOpensItsOwnPageOrSaysItHasNone) {
  const StandInBrowser browser(dir);
  form.PutCalendarRows(CalendarRowsWithPages());
  const struct {
    const char* name;
    int row;  // −1: none selected
    std::function<void()> open;
    QString status;
  } cases[] = {
      {"a row without a page, by Enter", 2,
       [&] { QTest::keyClick(form.ListView1, Qt::Key_Return); }, TForm1::kNoEventPage},
      {"the heading row, by a double click", -1, [&] { form.ListView1DblClick(); },
       TForm1::kNoEventPage},
      {"a row with its page, by a double click", 1, [&] { form.ListView1DblClick(); },
       "http://calendar.example/events/ecb-rate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.ListView1->clearSelection();
    if (c.row >= 0) form.ListView1->Select(c.row);
    // The first two cases expect the same notice, so a message left over from the first would hide
    // a missing one in the second.
    form.StatusBar1->clearMessage();
    c.open();
    EXPECT_EQ(form.StatusBar1->currentMessage(), c.status);
  }
  EXPECT_EQ(browser.Calls(), "1|http://calendar.example/events/ecb-rate|")
      << "the browser opened the one page and nothing else";
}

TEST_F(NewsList, TheCalendarsHeadingRowIsDrawnAsAHeadingAndNeverChosenOrCopied) {
  std::vector<TListRow> rows = CalendarRowsWithPages();
  // This row becomes number 3 and repeats the word Description in column 3, where the heading has
  // it too. The same text in both rows lets the widths at the end differ by weight alone.
  rows.push_back({"15:00", {"1/23/2006", "US", "Description", "", ""}});
  form.PutCalendarRows(rows);
  form.resize(808, 530);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  TListView& list = *form.ListView1;
  EXPECT_EQ(list.Row(0).caption, "Time") << "row 0 is still the page's headings";

  EXPECT_FALSE(list.model()->index(0, 0).flags() & Qt::ItemIsSelectable);
  // Even a selection made from code must not take hold on the heading row, and so Ctrl+C finds
  // nothing to put on the emptied clipboard.
  list.Select(0);
  EXPECT_EQ(list.Selected(), -1) << "the heading row cannot be chosen";
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty()) << "nor copied";

  list.clearSelection();
  const QImage shot = list.viewport()->grab().toImage();
  const QRect first = list.visualRect(list.model()->index(0, 0));
  const QRect third = list.visualRect(list.model()->index(2, 0));
  // Row 0 would be cream by the rule for even rows. As a heading it keeps the base colour, while
  // row 2 still follows the rule.
  EXPECT_EQ(shot.pixelColor(first.left() + 400, first.center().y()).rgb(),
            list.palette().color(QPalette::Base).rgb())
      << "never cream";
  EXPECT_EQ(shot.pixelColor(third.left() + 400, third.center().y()).rgb(), clCream);
  // Bold text is wider than the same text in the list's own weight.
  QStyleOptionViewItem option;
  // This gives the option the list's own font, the one the heading's bold is compared with.
  option.initFrom(&list);
  const auto width = [&](int row) {
    return list.itemDelegate()->sizeHint(option, list.model()->index(row, 3)).width();
  };
  EXPECT_GT(width(0), width(3)) << "the heading's Description is bold";
}

TEST_F(NewsList, EachTabKeepsItsOwnStatusNoteAndALinkGoesWithItsSelection) {
  Load(kRss2);
  const StandInBrowser browser(dir);
  form.ListView1->Select(1);
  form.ListView1DblClick();
  ASSERT_EQ(form.StatusBar1->currentMessage(), "http://n/1");
  // Changing the tab puts the current note away and shows the other tab's, which is empty at
  // first. A message shown while a tab is in front belongs to that tab and comes back with it.
  form.PageControl1->setCurrentWidget(form.TabSheet2);
  EXPECT_TRUE(form.StatusBar1->currentMessage().isEmpty()) << "the DATA tab has no note yet";
  form.StatusBar1->showMessage("* Ranges are based on volatility");
  form.PageControl1->setCurrentWidget(form.TabSheet1);
  EXPECT_EQ(form.StatusBar1->currentMessage(), "http://n/1");
  form.PageControl1->setCurrentWidget(form.TabSheet2);
  EXPECT_EQ(form.StatusBar1->currentMessage(), "* Ranges are based on volatility");
  form.PageControl1->setCurrentWidget(form.TabSheet1);
  // The note names the link of row 1, so it must not stay once another row is selected.
  form.ListView1->Select(2);
  EXPECT_TRUE(form.StatusBar1->currentMessage().isEmpty()) << "the link went with its row";
  EXPECT_EQ(browser.Calls(), "1|http://n/1|");
}
