/*
 * Checks how RSS documents become list rows: the channel first, then the items, with descriptions
 * turned into readable text and dates taken from either of two elements. Load parses a string into
 * the caller's parser, FeedRows reads the tree, and Flat reduces the rows to nested string lists
 * that can be compared whole. Reading is not free of side effects, since looking up a missing
 * child adds it to the tree.
 */
#include "feeds/FeedRows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "xml/ECXMLParser.h"
#include "xml/XMLErrors.h"
#include "xml/XMLItem.h"

using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

using Rows = std::vector<std::vector<std::string>>;  // caption first, then the sub-items

// The number of sub-items is kept as it is, so comparing two Rows also catches a cell too many or
// too few.
Rows Flat(const std::vector<TListRow>& rows) {
  Rows flat;
  for (const TListRow& row : rows) {
    flat.push_back({row.caption});
    flat.back().insert(flat.back().end(), row.subItems.begin(), row.subItems.end());
  }
  return flat;
}

// The item returned belongs to the parser passed in, so the caller has to keep that parser alive
// for as long as it uses the tree.
TXMLItem& Load(TECXMLParser& parser, const std::string& document) {
  std::istringstream in(document);
  parser.LoadFromStream(in);
  return parser.RootItem();
}

}  // namespace

// In the first case the items are inside the first child of the document element, and each gets
// four sub-items, the last two for pubDate and Priority. In the second the first child holds no
// items, so each child of the document element becomes a row with description and link only. The
// name item must match in case, which leaves Item out, yet a field written TITLE is found as
// title.
TEST(FeedRows, ChannelRowsThenOneRowPerItemOfTheFirstChild) {
  const struct {
    const char* name;
    std::string document;
    Rows rows;
  } cases[] = {
      {"RSS 2.0: the channel, then its items",
       "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\"><channel>\r\n"
       "<title>News</title><description>About rates</description><link>http://n/</link>\r\n"
       "<item><title>One</title><description>First</description><link>http://n/1</link>"
       "<pubDate>Mon, 21 Dec 2026</pubDate><Priority>1</Priority></item>\r\n"
       "<item><TITLE>Two</TITLE><link>http://n/2</link></item>\r\n"
       "<Item><title>Not an item</title></Item>\r\n"
       "</channel></rss>\r\n",
       {{"News", "About rates", "http://n/"},
        {"One", "First", "http://n/1", "Mon, 21 Dec 2026", "1"},
        {"Two", "", "http://n/2", "", ""}}},
      {"RSS 1.0: every child of the document element, the channel holding no items",
       "<?xml version=\"1.0\"?>\n<rdf:RDF xmlns:rdf=\"r\">\n"
       "<channel><title>C</title><description>D</description><link>L</link></channel>\n"
       "<item><title>A</title><link>LA</link></item>\n"
       "<item><title>B</title></item>\n</rdf:RDF>\n",
       {{"C", "D", "L"}, {"A", "", "LA"}, {"B", "", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TECXMLParser parser;
    EXPECT_EQ(Flat(FeedRows(Load(parser, c.document))), c.rows);
  }
}

// Code that walks the tree after FeedRows sees more children than the document had. The channel
// starts with a title alone, and the lookups of description and link append one empty child each,
// in that order, which makes three.
TEST(FeedRows, AMissingChildReadsEmptyAndJoinsTheTree) {
  TECXMLParser parser;
  TXMLItem& document = Load(parser, "<rss><channel><title>C</title></channel></rss>");
  EXPECT_EQ(Flat(FeedRows(document)), (Rows{{"C", "", ""}}));
  const TXMLItem& channel = document.Items(0);
  ASSERT_EQ(channel.Count(), 3);
  EXPECT_EQ(channel.Items(1).Name(), "description");
  EXPECT_EQ(channel.Items(2).Name(), "link");
}

// The text of the document element is not a child, so asking for child 0 fails. The error is
// passed on to the caller instead of giving an empty list.
TEST(FeedRows, ADocumentElementWithoutChildrenFailsWithTheIndexError) {
  TECXMLParser parser;
  TXMLItem& document = Load(parser, "<rss>text only</rss>");
  EXPECT_THAT([&] { FeedRows(document); },
              ThrowsMessage<EListError>(StrEq("List index out of bounds (0)")));
}

// Markup is removed from descriptions alone. A description in which no tag is found is left
// untouched, so that "a < b && AT&T&co" is not damaged by being read as HTML.
TEST(FeedRows, OnlyDescriptionsWithMarkupShowAsText) {
  TECXMLParser parser;
  const Rows rows = Flat(FeedRows(
      Load(parser,
           "<rss><channel><title>A &lt;b&gt; title</title>"
           "<description>Channel &lt;i&gt;news&lt;/i&gt;</description><link>http://x/?a&lt;b</link>"
           "<item><title>T &lt;b&gt;</title><description>Treasury yields fell for a "
           "&lt;b&gt;third&lt;/b&gt; day</description><link>http://n/&lt;b&gt;</link></item>"
           "<item><description><![CDATA[<p>Big</p> <b>News</b> &amp; more]]></description></item>"
           "<item><description>a &lt; b &amp;&amp; AT&amp;T&amp;co</description></item>"
           "</channel></rss>")));
  EXPECT_EQ(rows, (Rows{{"A <b> title", "Channel news", "http://x/?a<b"},
                        {"T <b>", "Treasury yields fell for a third day", "http://n/<b>", "", ""},
                        {"", "Big News & more", "", "", ""},
                        {"", "a < b && AT&T&co", "", "", ""}}))
      << "titles and links as written; a description without markup too";
}

// A pubDate that is missing or blank gives way to a date in the Dublin Core namespace, under
// whatever prefix it is bound to; dc:date is accepted even when dc is not declared, but a plain
// date is not. Item rows of RSS 2.0 always have a cell for the date, while rows for channels and
// for RSS 1.0 items get a third sub-item only when there is a date, so B in the first case keeps
// two.
TEST(FeedRows, AnElementWithoutPubDateShowsItsDublinCoreDate) {
  const struct {
    const char* name;
    std::string document;
    Rows rows;
  } cases[] = {
      {"RSS 1.0: the channel and the items, each with its date",
       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\""
       " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns=\"http://purl.org/rss/1.0/\">"
       "<channel><title>C</title><link>L</link><dc:date>2026-12-21T08:00:00Z</dc:date></channel>"
       "<item><title>A</title><link>LA</link><dc:date>2026-12-21T09:30:00+01:00</dc:date></item>"
       "<item><title>B</title></item></rdf:RDF>",
       {{"C", "", "L", "2026-12-21T08:00:00Z"},
        {"A", "", "LA", "2026-12-21T09:30:00+01:00"},
        {"B", "", ""}}},
      {"RSS 2.0: an item's pubDate, else its dc:date, in any prefix",
       "<rss version=\"2.0\" xmlns:d=\"http://purl.org/dc/elements/1.1/\"><channel>"
       "<title>C</title><pubDate>Mon, 21 Dec 2026 07:00:00 GMT</pubDate>"
       "<item><title>A</title><d:date>2026-12-21</d:date></item>"
       "<item><title>B</title><pubDate>Mon, 21 Dec 2026 10:00:00 GMT</pubDate>"
       "<d:date>2026-12-21</d:date></item>"
       "<item><title>C</title><pubDate> </pubDate><dc:date>undeclared</dc:date></item>"
       "<item><title>D</title><date>no namespace</date></item>"
       "</channel></rss>",
       {{"C", "", "", "Mon, 21 Dec 2026 07:00:00 GMT"},
        {"A", "", "", "2026-12-21", ""},
        {"B", "", "", "Mon, 21 Dec 2026 10:00:00 GMT", ""},
        {"C", "", "", "undeclared", ""},
        {"D", "", "", "", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TECXMLParser parser;
    EXPECT_EQ(Flat(FeedRows(Load(parser, c.document))), c.rows);
  }
}

// Taking only an element's direct text would lose "fell" and "third". Text from nested elements is
// joined in document order, in titles too, and the two paragraphs are kept apart by a blank. The
// doubly escaped &amp;amp; ends as a single &.
TEST(FeedRows, AnElementThatHoldsElementsShowsItsWholeText) {
  TECXMLParser parser;
  const Rows rows = Flat(
      FeedRows(Load(parser,
                    "<rss><channel><title>News <i>today</i></title>"
                    "<item><title>T</title><description>Yields <b>fell</b> for a <i>third</i> day"
                    "</description></item>"
                    "<item><description><p>One</p><p>Two &amp;amp; three</p></description></item>"
                    "</channel></rss>")));
  EXPECT_EQ(rows, (Rows{{"News today", "", ""},
                        {"T", "Yields fell for a third day", "", "", ""},
                        {"", "One Two & three", "", "", ""}}));
}
