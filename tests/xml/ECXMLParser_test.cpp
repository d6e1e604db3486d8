/*
 * Checks loading, saving and clearing of XML documents through TECXMLParser, both by the resulting
 * tree or bytes and by the events fired on the way. LoggedParser records those events, and Take
 * hands them over and empties the log, so each check sees only what happened since the last one.
 * Loading a file makes a second attempt when a line is too long, which shows as a second
 * BeforeLoad; loading a stream does not. The allow flags veto an operation from its Before event.
 */
#include "xml/ECXMLParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "EventLog.h"
#include "tests/support/TempDir.h"
#include "xml/XMLErrors.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Saved files are compared byte for byte, so the spelling of the encoding and the CR LF both
// matter.
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"ISO8859-1\" ?>\r\n";

// `root` is bound once and read after later loads and clears, so the tests rely on the parser
// keeping the same root object. It must be declared after `logged`, which owns the parser.
class ParserFiles : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir.File(name).string(); }
  void LoadFile(const std::string& name, const std::string& bytes) {
    dir.Write(name, bytes);
    logged.parser.LoadFromFile(Path(name));
  }

  TempDir dir;
  LoggedParser logged;
  TXMLItem& root = logged.parser.RootItem();
};

TEST_F(ParserFiles, LoadsAFeedForTheWindowsToWalk) {
  LoadFile("local.xml",
           "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\">\n<channel>\n"
           "<title>Forex &amp; News</title>\n<item>\n<title>EUR/USD</title>\n"
           "<description><![CDATA[<b>Up</b>]]></description>\n</item>\n</channel>\n</rss>\n");
  ASSERT_EQ(root.Count(), 1);
  TXMLItem& channel = root.Items(0);
  EXPECT_EQ(channel.ItemByName("title").Text(), "Forex & News");
  TXMLItem& item = channel.Items(1);
  EXPECT_EQ(item.Name(), "item");
  EXPECT_EQ(item.ItemByName("description").Text(), "<b>Up</b>");
  // Emptying the log here also shows that looking up items that exist fires nothing.
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeLoad", "OnLoaded"));
  // Looking up a name the item lacks is no pure read: it returns an item with empty text and
  // reports changes to both the parent and "Priority".
  EXPECT_EQ(item.ItemByName("Priority").Text(), "");
  EXPECT_THAT(logged.Take(), ElementsAre("XMLItemChanged item", "XMLItemChanged Priority"));
}

TEST_F(ParserFiles, RetriesALongLineThroughTheWholeFile) {
  const struct {
    const char* name;
    std::string document;
    std::size_t textSize;
  } cases[] = {
      {"10 KB on one line", "<rss><channel>" + std::string(10000, 'x') + "</channel></rss>", 10000},
      {"a long line among others",
       "<rss>\n<channel>" + std::string(5000, 'x') + "</channel>\n</rss>\n", 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadFile("long.xml", c.document);
    EXPECT_EQ(root.Name(), "rss");
    // One child only: nothing from the abandoned first attempt is left in the tree.
    ASSERT_EQ(root.Count(), 1);
    EXPECT_EQ(root.Items(0).Text(), std::string(c.textSize, 'x'));
    EXPECT_THAT(logged.Take(), ElementsAre("BeforeLoad", "BeforeLoad", "OnLoaded"));
  }
}

TEST_F(ParserFiles, ShortDocumentsNeedNoRetry) {
  // 4,007 bytes on one line, still below the 4,096 at which a retry starts.
  LoadFile("short.xml", "<a>" + std::string(4000, 'x') + "</a>");
  EXPECT_EQ(root.Text().size(), 4000u);
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeLoad", "OnLoaded"));
}

// The file is read in large blocks; the window's line rule is the same on either
// side of a block's end.
TEST_F(ParserFiles, KeepsTheLineRuleAcrossTheBlocksOfTheFile) {
  const struct {
    const char* name;
    std::size_t lineBytes;  // with its line feed
    std::size_t startsAt;   // offset in the file
    bool retried;
  } cases[] = {
      {"4095 bytes across the first block end", 4095, 65536 - 2000, false},
      {"4096 bytes across the first block end", 4096, 65536 - 2000, true},
      {"4095 bytes ending at the block end", 4095, 65536 - 4095, false},
      {"4096 bytes starting at the block end", 4096, 65536, true},
      {"4095 bytes across the second block end", 4095, 2 * 65536 - 1, false},
  };
  // The limit counts the line feed: 4,095 bytes pass and 4,096 cause a retry, wherever the line
  // lies relative to the 65,536-byte blocks. The last row starts one byte before the second block
  // ends.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Filler lines of 100 bytes lead up to `startsAt`, and a blank line takes the rest. For 63,536
    // that is 4 + 635 * 100 = 63,504 bytes, then 31 spaces and a line feed. A new row needs at
    // least one byte left over, so its offset must not be 4 more than a multiple of 100.
    std::string document = "<a>\n";
    while (document.size() + 100 <= c.startsAt) document += "<b>" + std::string(92, 'x') + "</b>\n";
    document += std::string(c.startsAt - document.size() - 1, ' ') + "\n";
    ASSERT_EQ(document.size(), c.startsAt);
    // The tags and the line feed take 8 bytes, so a line of 4,095 holds 4,087 letters.
    document += "<c>" + std::string(c.lineBytes - 8, 'y') + "</c>\n</a>\n";
    LoadFile("blocks.xml", document);
    ASSERT_EQ(root.Name(), "a");
    EXPECT_EQ(root.Items(root.Count() - 1).Text(), std::string(c.lineBytes - 8, 'y'));
    if (c.retried) {
      EXPECT_THAT(logged.Take(), ElementsAre("BeforeLoad", "BeforeLoad", "OnLoaded"));
    } else {
      EXPECT_THAT(logged.Take(), ElementsAre("BeforeLoad", "OnLoaded"));
    }
  }
}

TEST_F(ParserFiles, AnErrorOfTheRetryReachesTheCaller) {
  EXPECT_THAT([&] { LoadFile("bad.xml", "<a>\n" + std::string(5000, 'x') + "\n<b k="); },
              ThrowsMessage<EParserError>(StrEq("Unclosed markup on line 3")));
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeLoad", "BeforeLoad"));
}

TEST_F(ParserFiles, AVetoedFirstAttemptIsNotRetried) {
  // A veto ends the load without an exception and leaves the root empty, and it must not be
  // mistaken for a line that was too long.
  logged.allowLoad = false;
  LoadFile("long.xml", "<a>" + std::string(10000, 'x') + "</a>");
  EXPECT_EQ(root.Name(), "");
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeLoad"));
}

TEST_F(ParserFiles, AMissingFileFailsBeforeAnyEvent) {
  // The file is opened before BeforeLoad fires, so listeners do not hear of a load that cannot
  // begin.
  const std::string missing = Path("missing.xml");
  EXPECT_THAT([&] { logged.parser.LoadFromFile(missing); },
              ThrowsMessage<EFOpenError>(StrEq("Cannot open file " + missing)));
  EXPECT_THAT(logged.log, IsEmpty());
}

TEST(ParserStream, HasNoRetry) {
  LoggedParser logged;
  const std::string document = "<a>\n<b>" + std::string(5000, 'x') + "</b>\n</a>\n";
  // The error that a file load answers with a second attempt goes straight to the caller here.
  EXPECT_THAT([&] { LoadText(logged.parser, document); },
              ThrowsMessage<EParserError>(StrEq("Line too long on line 2")));
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeLoad"));
}

TEST(ParserStream, ReadsFromTheCurrentPosition) {
  TECXMLParser parser;
  std::istringstream in("junk<a>x</a>");
  // Skips "junk"; parsing must not rewind the stream to its beginning.
  in.seekg(4);
  IXMLParser& reader = parser;
  reader.LoadFromStream(in);
  EXPECT_EQ(reader.RootItem().Name(), "a");
  EXPECT_EQ(reader.RootItem().Text(), "x");
}

// Starts each test with the tree <a><b>x</b></a> built by hand. The final Take drops the events of
// building it, so the logs below hold only the operation under test.
class Saving : public ParserFiles {
 protected:
  Saving() {
    root.SetName("a");
    root.New().SetText("x");
    root.Items(0).SetName("b");
    logged.Take();
  }
  // The root itself is indented by two spaces, each level adds two more, and text stands on a line
  // of its own.
  static constexpr char kBody[] = "  <a>\r\n    <b>\r\n      x\r\n    </b>\r\n  </a>\r\n";
};

TEST_F(Saving, WritesTheHeaderAndTheStyleSheetLine) {
  const struct {
    const char* name;
    std::string file;
    std::string styleSheet;
    bool styleSheetLine;
  } cases[] = {
      {"no stylesheet", "out.xml", "", false},
      {"stylesheet", "out.xml", "rss.xsl", true},
      {"stylesheet only spaces", "out.xml", "   ", false},
      {"stylesheet file", "out.xsl", "rss.xsl", false},
      {"stylesheet file in capitals", "OUT.XSL", "rss.xsl", false},
      {"mixed letter case", "out.XsL", "rss.xsl", false},
      {"dot in a folder name", "dir.xsl/out", "rss.xsl", true},
      {"longer extension", "out.xslt", "rss.xsl", true},
  };
  // Needed by the row whose folder, not file, ends in ".xsl".
  std::filesystem::create_directory(dir.File("dir.xsl"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logged.parser.SetStyleSheet(c.styleSheet);
    logged.parser.SaveToFile(Path(c.file));
    // The line is expected unless the style sheet is blank or the file's own extension is .xsl in
    // any letter case. "out.xslt" and a dot in a folder name do not count as that extension.
    const std::string line =
        "<?xml-stylesheet type=\"text/xsl\" href=\"" + c.styleSheet + "\"?>\r\n";
    EXPECT_EQ(dir.Read(c.file), kDeclaration + (c.styleSheetLine ? line : "") + kBody);
    EXPECT_THAT(logged.Take(), ElementsAre("BeforeSave", "OnSaved"));
  }
}

TEST_F(Saving, WithoutCrLfOnlyTheHeaderHasLineBreaks) {
  // Turning line breaks off leaves the indentation, so the spaces before each tag and text remain.
  logged.parser.SetCrLfInAsString(false);
  logged.parser.SetStyleSheet("s.xsl");
  std::ostringstream out;
  logged.parser.SaveToStream(out, false);
  EXPECT_EQ(out.str(), std::string(kDeclaration) +
                           "<?xml-stylesheet type=\"text/xsl\" href=\"s.xsl\"?>\r\n" +
                           "  <a>  <b>  x  </b>  </a>");
}

TEST_F(Saving, ALoadedStyleSheetIsWrittenBack) {
  // Only the href makes the round trip: text/css is read, text/xsl is written.
  LoadFile("in.xml", "<?xml-stylesheet type=\"text/css\" href=\"feed.css\"?><a/>");
  logged.parser.SaveToFile(Path("out.xml"));
  EXPECT_EQ(dir.Read("out.xml"), std::string(kDeclaration) +
                                     "<?xml-stylesheet type=\"text/xsl\" href=\"feed.css\"?>\r\n" +
                                     "  <>\r\n    <a/>\r\n  </>\r\n");
}

TEST_F(Saving, AVetoedSaveLeavesAnEmptyFile) {
  // The file is created, and its old contents dropped, before BeforeSave can refuse.
  dir.Write("out.xml", "old contents");
  logged.allowSave = false;
  logged.parser.SaveToFile(Path("out.xml"));
  EXPECT_EQ(dir.Read("out.xml"), "");
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeSave"));
}

TEST_F(Saving, AFileThatCannotBeCreatedFailsBeforeAnyEvent) {
  const std::string path = Path("no/such/folder.xml");
  EXPECT_THAT([&] { logged.parser.SaveToFile(path); },
              ThrowsMessage<EFCreateError>(StrEq("Cannot create file " + path)));
  EXPECT_THAT(logged.log, IsEmpty());
}

TEST_F(Saving, AWriteErrorReachesTheCallerBeforeOnSaved) {
  // Linux lets /dev/full be opened but fails writes to it, so the error comes after BeforeSave and
  // OnSaved is not reached.
  EXPECT_THAT([&] { logged.parser.SaveToFile("/dev/full"); },
              ThrowsMessage<EStreamError>(StrEq("Stream write error")));
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeSave"));
}

TEST_F(Saving, WritesThroughTheInterface) {
  IXMLParser& writer = logged.parser;
  writer.SaveToFile(Path("out.xml"));
  writer.LoadFromFile(Path("out.xml"));
  EXPECT_EQ(writer.RootItem().Name(), "a");
  // The line breaks and indentation that saving puts around the text are gone again after loading.
  EXPECT_EQ(writer.RootItem().Items(0).Text(), "x");
}

TEST_F(Saving, ClearEmptiesTheTreeAndKeepsTheStyleSheet) {
  logged.parser.SetStyleSheet("s.xsl");
  // Clear resets the root's name and children through the same reference, while the style sheet
  // counts as a setting and stays.
  logged.parser.Clear();
  EXPECT_EQ(root.Name(), "");
  EXPECT_EQ(root.Count(), 0);
  EXPECT_EQ(logged.parser.StyleSheet(), "s.xsl");
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeClear", "OnCleared"));
}

TEST_F(Saving, AVetoedClearLeavesTheTree) {
  logged.allowClear = false;
  logged.parser.Clear();
  EXPECT_EQ(root.Name(), "a");
  EXPECT_EQ(root.Count(), 1);
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeClear"));
}

TEST(Parser, StartsWithAnEmptyRootOfItsOwn) {
  TECXMLParser parser;
  EXPECT_EQ(parser.RootItem().Parser(), &parser);
  EXPECT_EQ(parser.RootItem().Name(), "");
  EXPECT_EQ(parser.StyleSheet(), "");
  EXPECT_TRUE(parser.CrLfInAsString());
  // The root reads this setting from its parser or is told of it, so a change made after
  // construction shows there too.
  parser.SetCrLfInAsString(false);
  EXPECT_FALSE(parser.RootItem().CrLfInAsString());
}

}  // namespace
