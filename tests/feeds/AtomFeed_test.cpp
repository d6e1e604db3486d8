#include <gtest/gtest.h>

#include <sstream>

#include "feeds/FeedRows.h"
#include "xml/ECXMLParser.h"

namespace {

std::vector<TListRow> RowsOf(const std::string& document) {
  TECXMLParser parser;
  std::istringstream in(document);
  parser.LoadFromStream(in);
  return FeedRows(parser.RootItem());
}

using TCells = std::vector<std::string>;

}  // namespace

TEST(AtomRows, TheFeedRowThenOneRowPerEntryInDocumentOrder) {
  const std::vector<TListRow> rows = RowsOf(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n"
      "  <title>Forex blog</title>\n"
      "  <subtitle>Rates &amp; more</subtitle>\n"
      "  <link rel=\"self\" href=\"http://blog/feed.atom\"/>\n"
      "  <link href=\"http://blog/\"/>\n"
      "  <updated>2026-12-22T10:00:00Z</updated>\n"
      "  <entry>\n"
      "    <title>First</title>\n"
      "    <link rel=\"alternate\" type=\"text/html\" href=\"http://blog/1?a=1&amp;b=2\"/>\n"
      "    <published>2026-12-20T08:00:00+01:00</published>\n"
      "    <updated>2026-12-21T08:00:00+01:00</updated>\n"
      "    <summary>Short</summary>\n"
      "    <content>Long</content>\n"
      "  </entry>\n"
      "  <entry>\n"
      "    <title>Second</title>\n"
      "    <link rel=\"enclosure\" href=\"http://blog/2.mp3\"/>\n"
      "    <updated>2026-12-21T09:00:00Z</updated>\n"
      "    <content type=\"html\">Only &lt;b&gt;content&lt;/b&gt;</content>\n"
      "  </entry>\n"
      "  <entry><title>Third</title></entry>\n"
      "</feed>\n");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].caption, "Forex blog");
  EXPECT_EQ(rows[0].subItems, (TCells{"Rates & more", "http://blog/"}));
  EXPECT_EQ(rows[1].caption, "First");
  EXPECT_EQ(rows[1].subItems,
            (TCells{"Short", "http://blog/1?a=1&b=2", "2026-12-20T08:00:00+01:00", ""}));
  EXPECT_EQ(rows[2].caption, "Second");
  EXPECT_EQ(rows[2].subItems,
            (TCells{"Only content", "http://blog/2.mp3", "2026-12-21T09:00:00Z", ""}))
      << "no alternate link: the first one; no summary: the content; no published: updated";
  EXPECT_EQ(rows[3].caption, "Third");
  EXPECT_EQ(rows[3].subItems, (TCells{"", "", "", ""}));
}

TEST(AtomRows, AnyPrefixAndTheOlderNamespace) {
  struct {
    const char* name;
    const char* document;
  } cases[] = {
      {"prefixed",
       "<a:feed xmlns:a=\"http://www.w3.org/2005/Atom\"><a:title>T</a:title>"
       "<a:entry><a:title>E</a:title><a:link href=\"http://e\"/></a:entry></a:feed>"},
      {"atom 0.3",
       "<feed version=\"0.3\" xmlns=\"http://purl.org/atom/ns#\"><title>T</title>"
       "<entry><title>E</title><link rel=\"alternate\" href=\"http://e\"/></entry></feed>"},
      {"single quotes",
       "<feed xmlns='http://www.w3.org/2005/Atom'><title>T</title>"
       "<entry><title>E</title><link href='http://e'/></entry></feed>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TListRow> rows = RowsOf(c.document);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].caption, "T");
    EXPECT_EQ(rows[1].caption, "E");
    EXPECT_EQ(rows[1].subItems.at(1), "http://e");
  }
}

TEST(AtomRows, AFeedElementOutsideTheAtomNamespaceIsReadAsBefore) {
  const std::vector<TListRow> rows =
      RowsOf("<feed xmlns=\"http://example.com/other\"><entry><title>E</title></entry></feed>");
  ASSERT_EQ(rows.size(), 1u) << "one row for the child of the document element, no item";
  EXPECT_EQ(rows[0].subItems.size(), 2u);
}

TEST(AtomRows, TextConstructsShowAsTheirTypeSays) {
  struct {
    const char* name;
    const char* summary;
    const char* shown;
  } cases[] = {
      {"text as written", "<summary>History of the &lt;blink&gt; tag</summary>",
       "History of the <blink> tag"},
      {"type text as written", "<summary type=\"text\">a  &lt;b&gt;</summary>", "a <b>"},
      {"escaped html",
       "<summary type=\"html\">a &lt;b&gt;bold&lt;/b&gt; &amp;amp; &lt;br&gt;b</summary>",
       "a bold & b"},
      {"html in cdata", "<summary type=\"html\"><![CDATA[<p>One</p><p>Two</p>]]></summary>",
       "One Two"},
      {"html without markup", "<summary type=\"html\">Q&amp;A</summary>", "Q&A"},
      {"xhtml blocks",
       "<summary type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">"
       "<p>One</p><p>Two</p></div></summary>",
       "One Two"},
      {"xhtml inline", "<summary type=\"xhtml\"><div>Yields <b>fell</b> again</div></summary>",
       "Yields fell again"},
      {"atom 0.3 escaped",
       "<summary type=\"text/html\" mode=\"escaped\">&lt;i&gt;x&lt;/i&gt;</summary>", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TListRow> rows =
        RowsOf(std::string("<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title>E</title>") +
               c.summary + "</entry></feed>");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].subItems.at(0), c.shown);
  }
}

TEST(AtomRows, TitlesOfTypeHtmlAndXhtmlShowAsText) {
  const std::vector<TListRow> rows = RowsOf(
      "<feed xmlns=\"http://www.w3.org/2005/Atom\">"
      "<title type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">The "
      "<em>blog</em></div></title>"
      "<entry><title type=\"html\">A &amp;amp; B &lt;i&gt;now&lt;/i&gt;</title></entry>"
      "<entry><title>A &lt;b&gt; tag</title></entry></feed>");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].caption, "The blog");
  EXPECT_EQ(rows[1].caption, "A & B now");
  EXPECT_EQ(rows[2].caption, "A <b> tag");
}

TEST(AtomRows, XhtmlNestedAHundredThousandDeepShowsItsText) {
  constexpr int kDepth = 100'000;
  std::string feed =
      "<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title>Deep</title>"
      "<content type=\"xhtml\">";
  for (int i = 0; i < kDepth; ++i) feed += "<div>\n";
  feed += "bottom";
  for (int i = 0; i < kDepth; ++i) feed += "</div>\n";
  feed += "</content></entry></feed>";
  const std::vector<TListRow> rows = RowsOf(feed);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].subItems.at(0), "bottom");
}
