/*
 * Checks how XML text becomes a tree of TXMLItem and how that tree behaves once it is edited,
 * written out or replaced. Tests pass a document through LoadText into a parser, then compare
 * names, texts, child counts or the output of AsString with expected values. Tables run on the
 * fixture reuse one parser, so each load must also replace what the previous row left. Later tests
 * move elements between trees and load again, which frees a former tree while elements taken from
 * it are still in use. The last ones build shapes of about a million elements, where recursion or
 * quadratic steps would show.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EventLog.h"
#include "xml/ECXMLParser.h"
#include "xml/XMLItem.h"

namespace {

using ::testing::ElementsAre;

// GoogleTest constructs the fixture anew for each test, so a veto, a style sheet or logged events
// do not carry over between tests. Rows looped inside one test do share the parser.
class Load : public ::testing::Test {
 protected:
  // Returns the parser's own root, not a copy. Another call replaces the tree, so child references
  // and text views taken from an earlier result must not be used after it. When the load throws
  // there is no result, so the failure tests fetch the root from logged.parser instead.
  TXMLItem& Loaded(const std::string& text) {
    LoadText(logged.parser, text);
    return logged.parser.RootItem();
  }
  LoggedParser logged;
};

// The tag rss turns the root itself into rss instead of adding a child to it, and the declaration
// before it leaves no item. Line breaks and indentation between tags do not count as children:
// channel holds title and two items, three in all.
TEST_F(Load, TheFirstStartTagNamesTheLoadingItem) {
  const TXMLItem& rss = Loaded(
      "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\">\r\n <channel>\r\n  <title>News</title>\r\n"
      "  <item><title>One</title><link>http://a/1</link></item>\r\n"
      "  <item><title>Two</title></item>\r\n </channel>\r\n</rss>\r\n");
  EXPECT_EQ(rss.Name(), "rss");
  EXPECT_EQ(rss.Attributes().Values("version"), "2.0");
  ASSERT_EQ(rss.Count(), 1);
  const TXMLItem& channel = rss.Items(0);
  EXPECT_EQ(channel.Parent(), &rss);
  ASSERT_EQ(channel.Count(), 3);
  EXPECT_EQ(channel.Items(0).Text(), "News");
  EXPECT_EQ(channel.Items(1).Name(), "item");
  EXPECT_EQ(channel.Items(1).Items(1).Text(), "http://a/1");
  EXPECT_EQ(channel.Items(2).Items(0).Text(), "Two");
}

// AsString writes an element's text ahead of its children, so mixed content comes back in another
// order. With x, a child b and then y inside a, the pieces x and y become one text, written with a
// br between them, and b follows.
TEST_F(Load, BuildsTheTreeAsDocumented) {
  // Some rules behind the odder rows: an empty-element tag does not name the root, so a document
  // of just that tag gives a nameless root with one child. Double quotes delimit an attribute
  // value, while single quotes stay in it as ordinary characters. An end tag closes the innermost
  // open element whatever name it carries.
  const struct {
    const char* name;
    std::string document;
    // The written form, escaped again on output: a bare less-than sign from a CDATA section comes
    // back as a reference.
    std::string asString;
  } cases[] = {
      {"mixed content", "<a>x<b/>y</a>", "<a>x<br/>y<b/></a>"},
      {"mixed content decoded once", "<a>&amp;lt;<b/>&amp;gt;</a>",
       "<a>&amp;lt;<br/>&amp;gt;<b/></a>"},
      {"empty-element document element", "<a/>", "<><a/></>"},
      {"text before the first start tag", "lead<a>x</a>", "<a>lead<br/>x</a>"},
      {"CDATA as it stands", "<a><![CDATA[x < y >\r\nz &amp;]]></a>",
       "<a>x &lt; y &gt;<br/>z &amp;amp;</a>"},
      {"CDATA joins the text", "<a>t<![CDATA[c]]></a>", "<a>tc</a>"},
      {"text and CDATA are one run with the blanks between",
       "<a>Breaking: <![CDATA[<b>Big News</b>]]> today</a>",
       "<a>Breaking: &lt;b&gt;Big News&lt;/b&gt; today</a>"},
      {"blanks between text and CDATA fold as in text", "<a>x \r\n <![CDATA[ c ]]>\r\ny</a>",
       "<a>x  c  y</a>"},
      {"CDATA sections next to each other", "<a><![CDATA[a]]><![CDATA[b]]></a>", "<a>ab</a>"},
      {"a child parts the run", "<a>x<![CDATA[c]]><b/>y<![CDATA[d]]></a>", "<a>xc<br/>yd<b/></a>"},
      {"a comment parts the run", "<a>x<!-- c -->y</a>", "<a>x<br/>y</a>"},
      {"document cut inside its last end tag", "<rss><channel><title>T</title></channel>\n</rss",
       "<rss><channel><title>T</title></channel></rss>"},
      {"document cut after the slash of its last end tag", "<rss><channel>x</channel></",
       "<rss><channel>x</channel></rss>"},
      {"internal subset holding ]> in a literal",
       "<!DOCTYPE rss [<!ENTITY e \"a]>b\">]><rss><channel/></rss>", "<rss><channel/></rss>"},
      {"CDATA in a feed item",
       "<item><description><![CDATA[<p>Hi</p>]]></description>"
       "<link>l</link></item>",
       "<item><description>&lt;p&gt;Hi&lt;/p&gt;</description><link>l</link></item>"},
      {"document type skipped", "<!DOCTYPE rss [<!ENTITY x \"y\">]><rss><channel/></rss>",
       "<rss><channel/></rss>"},
      {"comments skipped", "<!-- c --><a><!-- d -->x</a>", "<a>x</a>"},
      {"tokens after the document element ignored", "<a><b/></a><c/>tail</d>", "<a><b/></a>"},
      {"end tags not matched by name", "<a><b></c>x</a>", "<a>x<b/></a>"},
      {"unclosed elements kept", "<a><b>x", "<a><b>x</b></a>"},
      {"blank text replaced", "<a><![CDATA[  ]]>x</a>", "<a>x</a>"},
      {"text over lines keeps its words apart", "<a>alpha\r\nbeta</a>", "<a>alpha beta</a>"},
      {"numeric references", "<a>Don&#039;t &#x2019;</a>", "<a>Don't \xE2\x80\x99</a>"},
      {"a tag whose name ends its line", "<a\r\nk=\"v\">x</a>", "<a k=\"v\">x</a>"},
      {"attributes after a line feed or a tab", "<r><a\nb=\"1\"/><a\tb=\"1\"/></r>",
       "<r><a b=\"1\"/><a b=\"1\"/></r>"},
      {"attributes on lines indented with tabs",
       "<feed><link\n\trel=\"alternate\"\n\thref=\"http://a/1\"/></feed>",
       "<feed><link rel=\"alternate\" href=\"http://a/1\"/></feed>"},
      {"reference rates indented with tabs, in either quotes",
       "<Cube>\n\t<Cube time=\"2026-12-31\">\n\t\t<Cube currency=\"USD\" rate=\"1.0921\"/>\n"
       "\t\t<Cube\tcurrency='JPY'\trate='162.5'/>\n\t</Cube>\n</Cube>\n",
       "<Cube><Cube time=\"2026-12-31\"><Cube currency=\"USD\" rate=\"1.0921\"/>"
       "<Cube currency=\"'JPY'\" rate=\"'162.5'\"/></Cube></Cube>"},
      {"processing instruction as a start tag", "<a><?php x ?><b/></a>",
       "<a><?php =\"\" =\"\"><b/></?php></a>"},
      {"empty name is taken by the next start tag", "<><a k=\"1\">x</a>", "<a k=\"1\">x</a>"},
  };
  for (const auto& c : cases) {
    // Adds the row's name to a failure message; without it each row would fail at the same source
    // line with nothing to tell them apart.
    SCOPED_TRACE(c.name);
    TXMLItem& root = Loaded(c.document);
    // Line breaks are on by default, and the expected strings are written without them.
    root.SetCrLfInAsString(false);
    EXPECT_EQ(root.AsString(0), c.asString);
  }
}

// Writing and loading a text with line breaks is not an exact round trip. The two breaks are
// written as two br elements, which load as children, while the pieces around them are joined by a
// single break. The blanks after "one" are dropped as well.
TEST_F(Load, TextWithLineBreaksComesBackJoinedWithBrChildren) {
  TXMLItem a;
  a.SetName("a");
  a.SetText("one  \r\n\r\ntwo");
  const TXMLItem& again = Loaded(a.AsString(0));
  EXPECT_EQ(again.Text(), "one\r\ntwo");
  ASSERT_EQ(again.Count(), 2);
  EXPECT_EQ(again.Items(0).Name(), "br");
  EXPECT_EQ(again.Items(1).Name(), "br");
}

// The 80 lines make 10 * 98 + 70 * 99 = 7910 bytes of text. Loading through the parser and loading
// the same document into a bare item must give equal texts.
TEST_F(Load, TextCutByTheWindowIsOneRun) {
  std::string text;
  for (int i = 0; i < 80; ++i) text += "line " + std::to_string(i) + std::string(90, '.') + "\r\n";
  const std::string document = "<a>\r\n" + text + "<![CDATA[c]]></a>";
  const std::string windowed(Loaded(document).Text());
  TXMLItem whole;
  std::istringstream in(document);
  whole.LoadFromLargeStream(in);
  EXPECT_EQ(windowed, whole.Text());
  // Separate pieces are joined with a carriage return and line feed, so a carriage return here
  // would mean that the run had been split. Breaks inside a run fold to one blank instead.
  EXPECT_EQ(windowed.find('\r'), std::string::npos);
  // The last line's final dot, its folded line break and the CDATA text that joins the run.
  EXPECT_EQ(windowed.substr(windowed.size() - 3), ". c");
}

// The second document is a lone empty-element tag, so the root ends up nameless with c as its
// child. That makes any name, text or attribute left over from the first load visible.
TEST_F(Load, ReplacesTheFormerTree) {
  Loaded("<a k=\"v\">x<b/></a>");
  const TXMLItem& root = Loaded("<c/>");
  EXPECT_EQ(root.Name(), "");
  EXPECT_EQ(root.Text(), "");
  EXPECT_EQ(root.Attributes().Count(), 0);
  EXPECT_EQ(root.Count(), 1);
}

// The search for href ignores letter case but the value keeps its own. An href with an opening
// double quote and no closing one clears the style sheet, whereas an instruction without a
// double-quoted href leaves the former value.
TEST_F(Load, TakesTheStyleSheetFromItsInstruction) {
  const struct {
    const char* name;
    std::string document;
    std::string styleSheet;
  } cases[] = {
      {"href", "<?xml-stylesheet type=\"text/xsl\" href=\"rss.xsl\"?><a/>", "rss.xsl"},
      {"letter case", "<?XML-STYLESHEET HREF=\"Feed.XSL\"?><a/>", "Feed.XSL"},
      {"no closing quote", "<?xml-stylesheet href=\"rss.xsl?><a/>", ""},
      {"no href keeps it", "<?xml-stylesheet type=\"text/css\"?><a/>", "old.xsl"},
      {"href in single quotes keeps it", "<?xml-stylesheet href='x.xsl'?><a/>", "old.xsl"},
      {"no instruction keeps it", "<?xml version=\"1.0\"?><a/>", "old.xsl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each row, since a row that keeps the value would otherwise see the result of the
    // row before.
    logged.parser.SetStyleSheet("old.xsl");
    Loaded(c.document);
    EXPECT_EQ(logged.parser.StyleSheet(), c.styleSheet);
  }
}

TEST_F(Load, VetoedByBeforeLoadChangesNothing) {
  Loaded("<a>x</a>");
  // Drops the events of the first load, so the last check sees those of the vetoed one alone.
  logged.Take();
  logged.allowLoad = false;
  const TXMLItem& root = Loaded("<b/>");
  EXPECT_EQ(root.Name(), "a");
  EXPECT_EQ(root.Text(), "x");
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeLoad"));
}

// The start tag of c is cut, so c never enters the tree, but a and its finished child b stay. The
// log ends at BeforeLoad because the exception leaves the load before a later event is raised.
TEST_F(Load, AFailedLoadKeepsWhatWasBuilt) {
  EXPECT_THROW(Loaded("<a>x<b>y</b>\n<c k="), EParserError);
  const TXMLItem& root = logged.parser.RootItem();
  EXPECT_EQ(root.Name(), "a");
  EXPECT_EQ(root.Count(), 1);
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeLoad"));
}

// At the cut, d, b and a are still open. Each must already hang in its parent, and the text y must
// already be stored in d, for the checks below to find them.
TEST_F(Load, AFailedLoadKeepsEveryElementStillOpen) {
  EXPECT_THROW(Loaded("<a><b><c>x</c><d>y</"), EParserError);
  const TXMLItem& root = logged.parser.RootItem();
  ASSERT_EQ(root.Count(), 1);
  const TXMLItem& b = root.Items(0);
  ASSERT_EQ(b.Count(), 2);
  EXPECT_EQ(b.Items(0).Text(), "x");
  EXPECT_EQ(b.Items(1).Text(), "y");
}

// A cut end tag is accepted when it closes the document element, as in the table above, and is an
// error when it closes a child. Closing goes by position: in the third row the cut tag named a
// closes b, which leaves a open. The message gives the line on which the cut tag starts.
TEST_F(Load, AnEndTagCutBeforeTheDocumentEndsIsUnclosedMarkup) {
  const struct {
    const char* name;
    std::string document;
    const char* message;
  } cases[] = {
      {"cut tag closes a child", "<a>\n<b>x</b", "Unclosed markup on line 2"},
      {"cut tag after its slash", "<a>\n<b>\n</", "Unclosed markup on line 3"},
      {"end tags matched by position", "<a><b></a", "Unclosed markup on line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT([&] { Loaded(c.document); },
                ::testing::ThrowsMessage<EParserError>(::testing::StrEq(c.message)));
  }
}

// A loaded element keeps working wherever it goes, whatever becomes of the tree it
// was loaded in.
// The pieces of an element's text and of its descendants', in the order they stand.
TEST_F(Load, TextContentGivesThePiecesInDocumentOrder) {
  // Blanks at the edge of a piece, which Text drops, count here: they become one blank between
  // words and vanish at either end of the whole. So "Example " followed by "Atom" keeps its gap,
  // while "Atom", "s" and "!" join without one. A comment parts the pieces for Text but adds no
  // blank here.
  const struct {
    const char* name;
    std::string document;
    std::string textContent;
  } cases[] = {
      {"inline markup", "<summary>Example <b>Atom</b></summary>", "Example Atom"},
      {"html written as elements",
       "<content type=\"html\">Example <a href=\"test.html\">test</a></content>",
       "Example test"},
      {"leading inline element", "<div><b>Note:</b> text</div>", "Note: text"},
      {"trailing inline element", "<p>See <a href=\"x\">this</a></p>", "See this"},
      {"inline elements at both ends", "<p><i>One</i> two <b>three</b></p>", "One two three"},
      {"pieces that touch join as they stand", "<p>Atom<b>s</b>!</p>", "Atoms!"},
      {"nested elements",
       "<div>one <div>two <div>three</div> four</div> five</div>",
       "one two three four five"},
      {"blanks between two tags", "<p><b>x</b> <i>y</i></p>", "x y"},
      {"indented children", "<item>\n  <title>T</title>\n  <link>L</link>\n</item>", "T L"},
      {"line breaks between pieces", "<p>a\r\n<b>b</b>\r\nc</p>", "a b c"},
      {"CDATA joins its run", "<a>x <![CDATA[<y>]]><b>z</b></a>", "x <y>z"},
      {"references decoded", "<a>&lt;b&gt; <i>&amp;</i></a>", "<b> &"},
      {"a comment parts no words", "<a>x<!-- c -->y</a>", "xy"},
      {"a blank CDATA section is a blank", "<a>x<b/><![CDATA[ ]]><c/>y</a>", "x y"},
      {"empty elements", "<a><b/><c></c></a>", ""},
      {"text before the first start tag", "lead <a>x</a>", "lead x"},
      {"blank before an element whose text has pieces", "<r>x <p>y<b/>z</p></r>", "x yz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Loaded(c.document).TextContent(), c.textContent);
  }
}

// Text and Items stay as they were: the pieces are kept beside them.
TEST_F(Load, TextContentLeavesTextAndItemsAsTheyWere) {
  TXMLItem& p = Loaded("<p><b>Note:</b> one <i>two</i> three</p>");
  EXPECT_EQ(p.Text(), "one\r\nthree");
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p.Items(0).Text(), "Note:");
  EXPECT_EQ(p.TextContent(), "Note: one two three");
  p.SetCrLfInAsString(false);
  EXPECT_EQ(p.AsString(0), "<p>one<br/>three<b>Note:</b><i>two</i></p>");
}

// A piece keeps its place among the children that stay; a text set anew is one piece
// before them all.
TEST_F(Load, TextContentFollowsEditsOfTheTree) {
  TXMLItem& p = Loaded("<p>a<b>x</b>c<i>y</i>e</p>");
  // Removes b with its x; the pieces a and c stay in front of i, and e behind it.
  p.Delete(0);
  EXPECT_EQ(p.TextContent(), "acye");
  // New appends a child after the piece e, and i moves beneath it, so y now comes last.
  p.Items(0).SetParent(&p.New());
  EXPECT_EQ(p.TextContent(), "acey");
  p.SetText("new");
  EXPECT_EQ(p.TextContent(), "newy");
  p.Clear();
  EXPECT_EQ(p.TextContent(), "");
}

TEST(LoadedElements, OutliveTheTreeTheyCameFrom) {
  TECXMLParser first;
  LoadText(first, "<rss><channel><title>T</title><item><title>One</title></item></channel></rss>");
  TXMLItem other;
  other.SetName("other");
  TXMLItem& channel = first.RootItem().Items(0);
  TXMLItem& item = channel.Items(1);
  // Changes the owner without copying: the reference item stays valid and is used again below,
  // after its former sibling is deleted.
  item.SetParent(&other);
  channel.Delete(0);
  item.New().SetName("added");
  LoadText(first, "<a><b/></a>");  // frees the rest of the first tree
  EXPECT_EQ(first.RootItem().Items(0).Name(), "b");
  ASSERT_EQ(other.Count(), 1);
  EXPECT_EQ(other.Items(0).Items(0).Text(), "One");
  EXPECT_EQ(other.Items(0).Items(1).Name(), "added");
  TECXMLParser second;
  LoadText(second, "<x><y/></x>");
  // The third child now comes from a second parser, so the item under other mixes elements of two
  // loaded trees with one made by New.
  second.RootItem().Items(0).SetParent(&other.Items(0));
  second.Clear();
  EXPECT_EQ(other.Items(0).Items(2).Name(), "y");
  other.Delete(0);
  EXPECT_EQ(other.Count(), 0);
}

// Joins the names with commas so that one comparison checks number, order and names of the
// children. No children give an empty string.
std::string ChildNames(const TXMLItem& item) {
  std::string names;
  for (int i = 0; i < item.Count(); ++i) {
    if (i > 0) names += ',';
    names += item.Items(i).Name();
  }
  return names;
}

// A tree as its load left it is freed with its arena at once; after any of these
// edits the next load must still free exactly what the tree holds, and leave what
// went to another tree working.
TEST(LoadedElements, AreFreedRightAfterAnyEdit) {
  // Much longer than the loaded values it replaces, such as the one-byte text T, so it cannot be
  // stored in their place.
  const std::string big(100, 'b');
  using Edit = void (*)(TXMLItem & root, TXMLItem & other, const std::string& big);
  // An edit gets both roots. Items(0) of the first is channel, holding a title and two items ahead
  // of the filler. otherChildren is what the second root must list afterwards, and it differs from
  // "l" when the edit moves an element in or out.
  const struct {
    const char* label;
    Edit edit;
    const char* otherChildren;
  } cases[] = {
      {"no edit", [](TXMLItem&, TXMLItem&, const std::string&) {}, "l"},
      {"rename", [](TXMLItem& r, TXMLItem&, const std::string& b) { r.Items(0).SetName(b); }, "l"},
      {"set a text",
       [](TXMLItem& r, TXMLItem&, const std::string& b) { r.Items(0).Items(0).SetText(b); }, "l"},
      {"attributes for a bare element",
       [](TXMLItem& r, TXMLItem&, const std::string& b) {
         r.Items(0).Items(0).Attributes().Add("k=" + b);
       },
       "l"},
      {"edit loaded attributes",
       [](TXMLItem& r, TXMLItem&, const std::string& b) {
         r.Items(0).Attributes().SetValues("k", b);
       },
       "l"},
      {"new child of a loaded element",
       [](TXMLItem& r, TXMLItem&, const std::string& b) { r.Items(0).Items(1).New().SetText(b); },
       "l"},
      {"new child of the document element",
       [](TXMLItem& r, TXMLItem&, const std::string& b) { r.New().SetName(b); }, "l"},
      {"adopt an item from new",
       [](TXMLItem& r, TXMLItem&, const std::string& b) {
         // Not deleted here: once SetParent has run, the tree owns the item and the next load
         // frees it.
         auto* item = new TXMLItem;
         item->SetText(b);
         item->SetParent(&r.Items(0));
       },
       "l"},
      {"reorder children",
       [](TXMLItem& r, TXMLItem&, const std::string&) { r.Items(0).Move(&r.Items(0).Items(2), 0); },
       "l"},
      {"move out to another tree",
       [](TXMLItem& r, TXMLItem& o, const std::string&) { r.Items(0).Items(1).SetParent(&o); },
       "l,item"},
      {"move the only child out",
       [](TXMLItem& r, TXMLItem& o, const std::string&) {
         r.Items(0).Items(2).Items(0).SetParent(&o);
       },
       "l,title"},
      {"move within the tree",
       [](TXMLItem& r, TXMLItem&, const std::string&) {
         r.Items(0).Items(2).SetParent(&r.Items(0).Items(1));
       },
       "l"},
      {"take an element of another tree",
       [](TXMLItem& r, TXMLItem& o, const std::string&) { o.Items(0).SetParent(&r.Items(0)); }, ""},
      {"delete one", [](TXMLItem& r, TXMLItem&, const std::string&) { r.Items(0).Delete(1); }, "l"},
      {"clear a loaded element",
       [](TXMLItem& r, TXMLItem&, const std::string&) { r.Items(0).Clear(); }, "l"},
      {"load into a loaded element",
       [](TXMLItem& r, TXMLItem&, const std::string&) {
         std::istringstream in("<n><m/></n>");
         r.Items(0).Items(1).LoadFromStream(in);
       },
       "l"},
  };
  // Filler to take the tree past its arena's first block.
  std::string document =
      "<rss><channel k=\"v\"><title>T</title><item><title>One</title>"
      "<guid isPermaLink=\"false\">g</guid></item><item><title>Two</title></item></channel>";
  for (int i = 0; i < 2000; ++i) document += "<f a=\"1\">filler</f>\n";
  document += "</rss>";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TECXMLParser parser;
    TECXMLParser other;
    LoadText(parser, document);
    LoadText(other, "<k><l/></k>");
    c.edit(parser.RootItem(), other.RootItem(), big);
    // Frees the tree just edited. Elements that went to the other root must survive this, which
    // the check on its children confirms.
    LoadText(parser, "<x><y>z</y></x>");
    EXPECT_EQ(ChildNames(parser.RootItem()), "y");
    EXPECT_EQ(parser.RootItem().Items(0).Text(), "z");
    EXPECT_EQ(ChildNames(other.RootItem()), c.otherChildren);
    // Frees the other tree along with whatever it received. A start and end tag are used because
    // an empty-element tag would leave one child instead of none.
    LoadText(other, "<k></k>");
    EXPECT_EQ(other.RootItem().Count(), 0);
    LoadText(parser, document);
    // The second of two equal loads frees a large tree that nobody has edited, after the parser
    // has been through an edited one.
    LoadText(parser, document);
    // The channel plus 2000 filler elements.
    EXPECT_EQ(parser.RootItem().Count(), 2001);
  }
}

// Name() and Text() are views of the element's own bytes, so setting a part of
// them must not read what the setting frees; long texts live apart from the rest.
TEST(LoadedElements, TakeAPartOfTheirOwnNameAndText) {
  const std::string longText(2000, 'l');
  TECXMLParser parser;
  LoadText(parser,
           "<root>root text<a>short text</a><b>" + longText + "</b><c>" + longText + "</c></root>");
  TXMLItem& root = parser.RootItem();
  TXMLItem& added = root.New();
  added.SetName("added name");
  added.SetText("added text");
  // The entries hold references into the loaded tree, so they must not be used after the load
  // further down. The loaded children have one-letter names, which become empty when the first
  // letter is cut off.
  const struct {
    const char* label;
    TXMLItem& item;
    std::string name;
    std::string text;
  } cases[] = {
      {"document element", root, "oot", "oot text"},
      {"loaded element", root.Items(0), "", "hort text"},
      {"element with a long text", root.Items(1), "", longText.substr(1)},
      {"element from New", added, "dded name", "dded text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The argument points into the very bytes being replaced, so the setter has to take the new
    // value before it releases the old.
    c.item.SetName(c.item.Name().substr(1));
    c.item.SetText(c.item.Text().substr(1));
    EXPECT_EQ(c.item.Name(), c.name);
    EXPECT_EQ(c.item.Text(), c.text);
  }
  TXMLItem kept;
  // Element c was not in the table, so its text is still whole; it must outlast the load that
  // frees the rest of its tree.
  root.Items(2).SetParent(&kept);
  LoadText(parser, "<x/>");
  EXPECT_EQ(kept.Items(0).Text(), longText);
}

// Without a parser there is nowhere to keep the style sheet, and the instruction must neither stop
// the load nor leave an item.
TEST(LoadWithoutParser, BuildsTheTreeWithoutEvents) {
  TXMLItem item;
  std::istringstream in("<?xml-stylesheet href=\"a.xsl\"?><a><b/></a>");
  item.LoadFromLargeStream(in);
  EXPECT_EQ(item.Name(), "a");
  EXPECT_EQ(item.Count(), 1);
  EXPECT_EQ(item.Items(0).Parser(), nullptr);
}

// Reserves the full size first, so appending does not reallocate. The count must not be negative,
// as it is converted to an unsigned size.
std::string Repeated(const std::string& piece, int count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// Loading, writing and freeing use no recursion, and no step of them is quadratic.
TEST(LoadLargeShapes, AMillionNestedElements) {
  constexpr int kDepth = 1'000'000;
  TECXMLParser parser;
  LoadText(parser, Repeated("<e>\n", kDepth) + Repeated("</e>\n", kDepth));
  const TXMLItem* deepest = &parser.RootItem();
  int depth = 1;
  // Walks down by pointer, since a recursive walk a million levels deep could overflow the stack
  // of the test itself.
  while (deepest->Count() == 1) {
    deepest = &deepest->Items(0);
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);
  parser.SetCrLfInAsString(false);
  const std::string written = parser.RootItem().AsString(0);
  // The innermost element is written as an empty-element tag of 4 bytes, the others as 3 + 4
  // bytes. Depth 2 gives 3 + 4 + 4 = 11, and a million levels give 6,999,997.
  EXPECT_EQ(written.size(), 3u * (kDepth - 1) + 4u + 4u * (kDepth - 1));
  // Indented, each line takes at most 128 spaces.
  parser.SetCrLfInAsString(true);
  const std::string indented = parser.RootItem().AsString(0);
  // Allows two lines per element, each with 128 spaces and a two-byte line end. Without a cap,
  // even one space per level would add up to about 10^12 bytes.
  EXPECT_LE(indented.size(), written.size() + (2u * kDepth) * (128u + 2u));
  EXPECT_EQ(parser.RootItem().TextContent(), "");
  parser.RootItem().SetParser(&parser);
  parser.Clear();
  EXPECT_EQ(parser.RootItem().Count(), 0);
}

TEST(LoadLargeShapes, AMillionChildrenOfOneElement) {
  constexpr int kChildren = 1'000'000;
  TECXMLParser parser;
  LoadText(parser, "<a>\n" + Repeated("<b/>\n", kChildren) + "</a>\n");
  EXPECT_EQ(parser.RootItem().Count(), kChildren);
  EXPECT_EQ(parser.RootItem().AsString(0).size(), 5u + 8u * kChildren + 6u);
  parser.Clear();
  EXPECT_EQ(parser.RootItem().Count(), 0);
}

TEST(LoadLargeShapes, AHundredThousandTextPieces) {
  constexpr int kPieces = 100'000;
  TECXMLParser parser;
  LoadText(parser, "<a>\n" + Repeated("x&amp;<b/>\n", kPieces) + "</a>\n");
  const TXMLItem& root = parser.RootItem();
  EXPECT_EQ(root.Count(), kPieces);
  // Each piece is "x&" after decoding, with a two-byte break between neighbours: 200,000 + 199,998
  // bytes. Copying the whole text again for each added piece would make this quadratic.
  EXPECT_EQ(root.Text().size(), 2u * kPieces + 2u * (kPieces - 1));
  EXPECT_EQ(root.Text().substr(0, 6), "x&\r\nx&");
}

}  // namespace
