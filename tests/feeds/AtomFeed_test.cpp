/*
 * Checks how Atom documents become list rows. Each test writes a feed as a string, has it parsed
 * and turned into rows by RowsOf, and compares cells. The feed's own row comes first, with its
 * title as caption and the subtitle and link as sub-items. A row for each entry follows in
 * document order, with summary, link and date in sub-items 0, 1 and 2 and a further cell after
 * them. Tests of a single cell wrap a fragment in a minimal feed and look only at that cell's
 * index.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "feeds/FeedRows.h"
#include "xml/ECXMLParser.h"

namespace {

// The parser and its tree end with this function while the rows live on, so a row must hold its
// own text and not refer into the tree.
std::vector<TListRow> RowsOf(const std::string& document) {
  TECXMLParser parser;
  std::istringstream in(document);
  parser.LoadFromStream(in);
  return FeedRows(parser.RootItem());
}

using TCells = std::vector<std::string>;

}  // namespace

// The three entries go from full to bare, so that each fallback is met once: the first has every
// element, the second lacks a summary, an alternate link and a published date, and the third has
// only a title.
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
  // An assertion that stops the test, because the lines below index rows up to 3.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].caption, "Forex blog");
  // The self link comes first in the document but is passed over; a link without a rel attribute
  // counts as the alternate one.
  EXPECT_EQ(rows[0].subItems, (TCells{"Rates & more", "http://blog/"}));
  EXPECT_EQ(rows[1].caption, "First");
  // Summary wins over content and published over updated, although all four are there. The date is
  // kept as written, with its offset.
  EXPECT_EQ(rows[1].subItems,
            (TCells{"Short", "http://blog/1?a=1&b=2", "2026-12-20T08:00:00+01:00", ""}));
  EXPECT_EQ(rows[2].caption, "Second");
  EXPECT_EQ(rows[2].subItems,
            (TCells{"Only content", "http://blog/2.mp3", "2026-12-21T09:00:00Z", ""}))
      << "no alternate link: the first one; no summary: the content; no published: updated";
  EXPECT_EQ(rows[3].caption, "Third");
  // An entry without these elements still gets all four cells, empty, so that later cells do not
  // move into the wrong column.
  EXPECT_EQ(rows[3].subItems, (TCells{"", "", "", ""}));
}

// The namespace makes a document Atom, not the prefix or the quotes around the attribute. The a:
// prefix must be honoured on the children too, or the title and the link would read empty.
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

// The name feed alone is not enough. With neither an Atom namespace nor version 0.3, the document
// takes the general path, where the first child of the document element is read as a channel and
// its own children are searched for items.
TEST(AtomRows, AFeedElementOutsideTheAtomNamespaceIsReadAsBefore) {
  const std::vector<TListRow> rows =
      RowsOf("<feed xmlns=\"http://example.com/other\"><entry><title>E</title></entry></feed>");
  ASSERT_EQ(rows.size(), 1u) << "one row for the child of the document element, no item";
  // Two sub-items are what a channel row has, for description and link; an Atom entry would have
  // four.
  EXPECT_EQ(rows[0].subItems.size(), 2u);
}

// The type attribute decides whether markup in the text is shown or removed. Text of type html is
// decoded twice, once by the XML parser and once as HTML: &amp;amp; becomes &amp; and then &.
// Without a type, or with type text, the first step is the only one, so &lt;blink&gt; shows as
// <blink>. Runs of blanks shrink to one in either case.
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
    // The title is there only to make the entry complete; the fragment under test ends up in
    // sub-item 0 of the second row.
    const std::vector<TListRow> rows =
        RowsOf(std::string("<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title>E</title>") +
               c.summary + "</entry></feed>");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].subItems.at(0), c.shown);
  }
}

// Titles follow the same type rule as summaries. The last entry has no type, so its <b> is text
// and has to stay in the caption.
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

// Guards against a walk that calls itself once for each level: at a hundred thousand levels that
// could use up the stack. Parsing the document, collecting its text and freeing the tree all have
// to cope with this depth.
TEST(AtomRows, XhtmlNestedAHundredThousandDeepShowsItsText) {
  constexpr int kDepth = 100'000;
  std::string feed =
      "<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title>Deep</title>"
      "<content type=\"xhtml\">";
  // The line feed after each tag puts a blank piece of text at every level as well, so the result
  // also shows that a hundred thousand blanks on either side of the word are trimmed away.
  for (int i = 0; i < kDepth; ++i) feed += "<div>\n";
  feed += "bottom";
  for (int i = 0; i < kDepth; ++i) feed += "</div>\n";
  feed += "</content></entry></feed>";
  const std::vector<TListRow> rows = RowsOf(feed);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].subItems.at(0), "bottom");
}

// Content is taken as base64 when its mode says so or when its type is neither text nor XML. What
// is decoded is then shown by its type: plain text as it is, HTML without its tags, images and
// other data as an empty cell. Mode and type are compared without regard to case, and white space
// within the base64 is passed over. If decoding fails the written text is shown, as with "Rates
// rose.", where the full stop is outside the base64 alphabet.
TEST(AtomRows, ContentThatIsNoTextIsBase64AndShowsByItsType) {
  struct {
    const char* name;
    const char* content;
    const char* shown;
  } cases[] = {
      {"text in base64, atom 0.3",
       "<content type=\"text/plain\" "
       "mode=\"base64\">UmF0ZXMgcm9zZSBmb3IgYSB0aGlyZCBkYXku</content>",
       "Rates rose for a third day."},
      {"html in base64, atom 0.3",
       "<content type=\"text/html\" mode=\"base64\">"
       "PHA+UmF0ZXMgPGI+cm9zZTwvYj4gJmFtcDsgZmVsbDwvcD4=</content>",
       "Rates rose & fell"},
      {"utf-8 text, broken into lines",
       "<content type=\"text/plain\" mode=\"BASE64\">\n  S3VyeiB2enJvc3RsIG8gMCw0ICUg\n"
       "  4oCTIGV1cm8=\n</content>",
       "Kurz vzrostl o 0,4 % – euro"},
      {"an image shows nothing", "<content type=\"image/png\">iVBORw0KGgoAAA==</content>", ""},
      {"any other data shows nothing",
       "<content type=\"Application/Octet-Stream\">UmF0ZXM=</content>", ""},
      {"invalid base64 shows as written",
       "<content type=\"application/octet-stream\">not base64!</content>", "not base64!"},
      {"invalid base64 of text shows as written",
       "<content type=\"text/plain\" mode=\"base64\">Rates rose.</content>", "Rates rose."},
      {"other text types are text", "<content type=\"text/plain\">a &lt;b&gt;</content>", "a <b>"},
      {"a media type with parameters",
       "<content type=\"text/html; charset=utf-8\">a &lt;b&gt;bold&lt;/b&gt;</content>", "a bold"},
      {"xml types hold their markup inline",
       "<content type=\"text/xml\"><note><b>Rates</b> rose</note></content>", "Rates rose"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TListRow> rows =
        RowsOf(std::string("<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title>E</title>") +
               c.content + "</entry></feed>");
    ASSERT_EQ(rows.size(), 2u);
    // Sub-item 0 holds the content here because these entries have no summary to come before it.
    EXPECT_EQ(rows[1].subItems.at(0), c.shown);
  }
}

// The version attribute 0.3 on a feed element is enough, whatever the namespace. The children are
// then looked up in the feed element's own namespace, so in the prefixed case the plain title
// inside the entry belongs to something else and must not end up in the caption.
TEST(AtomRows, AFeedOfVersion03IsAtomInAnyNamespace) {
  struct {
    const char* name;
    const char* document;
  } cases[] = {
      {"no namespace",
       "<feed version=\"0.3\"><title>T</title><tagline>Sub</tagline>"
       "<link rel=\"alternate\" href=\"http://f/\"/>"
       "<entry><title>E</title><link href=\"http://e/\"/><issued>2004-01-02</issued>"
       "<summary>S</summary></entry></feed>"},
      {"another namespace",
       "<feed version=\"0.3\" xmlns=\"http://example.com/old-atom\"><title>T</title>"
       "<tagline>Sub</tagline><link href=\"http://f/\"/>"
       "<entry><title>E</title><link href=\"http://e/\"/><issued>2004-01-02</issued>"
       "<summary>S</summary></entry></feed>"},
      {"another namespace with a prefix",
       "<x:feed version='0.3' xmlns:x=\"http://example.com/old-atom\"><x:title>T</x:title>"
       "<x:tagline>Sub</x:tagline><x:link href=\"http://f/\"/>"
       "<x:entry><x:title>E</x:title><x:link href=\"http://e/\"/><x:issued>2004-01-02</x:issued>"
       "<x:summary>S</x:summary><title>not atom's</title></x:entry></x:feed>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TListRow> rows = RowsOf(c.document);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].caption, "T");
    // The tagline fills the subtitle's cell, and a link counts whether or not it has a rel
    // attribute.
    EXPECT_EQ(rows[0].subItems, (TCells{"Sub", "http://f/"}));
    EXPECT_EQ(rows[1].caption, "E");
    // The issued date stands in for published and updated, neither of which these entries have.
    EXPECT_EQ(rows[1].subItems, (TCells{"S", "http://e/", "2004-01-02", ""}));
  }
}

// The first case lists the dates in the reverse of their rank, so code that took the first one
// found would show M instead of P. An element that is empty or holds only a blank counts as
// absent, and the search goes on to the next name.
TEST(AtomRows, TheDateIsPublishedElseUpdatedElseIssuedElseModified) {
  struct {
    const char* name;
    const char* dates;
    const char* shown;
  } cases[] = {
      {"all four",
       "<modified>M</modified><issued>I</issued><updated>U</updated>"
       "<published>P</published>",
       "P"},
      {"updated", "<modified>M</modified><issued>I</issued><updated>U</updated>", "U"},
      {"issued", "<modified>M</modified><issued>I</issued>", "I"},
      {"modified", "<modified>M</modified>", "M"},
      {"blank ones are passed over",
       "<published> </published><issued></issued>"
       "<modified>M</modified>",
       "M"},
      {"none", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TListRow> rows =
        RowsOf(std::string("<feed xmlns=\"http://purl.org/atom/ns#\"><entry><title>E</title>") +
               c.dates + "</entry></feed>");
    ASSERT_EQ(rows.size(), 2u);
    // Sub-item 2 is the date. It must exist even when the entry has no date, since at() throws on
    // a missing index.
    EXPECT_EQ(rows[1].subItems.at(2), c.shown);
  }
}

// The tagline stands before the subtitle in the first case, so rank and not position has to
// decide. A blank subtitle gives way to the tagline, and the tagline's type is respected like that
// of a summary.
TEST(AtomRows, TheSubtitleElseTheTagline) {
  struct {
    const char* name;
    const char* children;
    const char* shown;
  } cases[] = {
      {"subtitle", "<tagline>Tag</tagline><subtitle>Sub</subtitle>", "Sub"},
      {"tagline", "<tagline>Tag</tagline>", "Tag"},
      {"a blank subtitle", "<subtitle></subtitle><tagline>Tag</tagline>", "Tag"},
      {"tagline of type html",
       "<tagline type=\"text/html\" mode=\"escaped\">&lt;b&gt;Tag&lt;/b&gt;"
       "</tagline>",
       "Tag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TListRow> rows = RowsOf(
        std::string("<feed version=\"0.3\" xmlns=\"http://purl.org/atom/ns#\"><title>T</title>") +
        c.children + "</feed>");
    // A feed without entries still gives its own row, and no other.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].subItems.at(0), c.shown);
  }
}

// Text pieces and elements have to be joined in the order they stand in. Inline elements add no
// blank of their own, so H<i>ell</i>o reads Hello, while blocks and breaks part the words beside
// them, so One<br/>Two reads One Two. Blanks already next to an inline element must survive, or
// "Yields <b>fell</b> again" would run together. The contents of script and style are left out
// altogether.
TEST(AtomRows, TextAndElementsMixedShowInDocumentOrder) {
  struct {
    const char* name;
    const char* summary;
    const char* shown;
  } cases[] = {
      {"inline markup in atom 0.3", "<summary>Example <b>Atom</b></summary>", "Example Atom"},
      {"html written as elements",
       "<summary type=\"html\">Example <a href=\"test.html\">test</a></summary>", "Example test"},
      {"html elements with escaped markup beside them",
       "<summary type=\"html\"><p>One</p> &lt;b&gt;Two&lt;/b&gt;</summary>", "One Two"},
      {"xhtml that starts with an inline element",
       "<summary type=\"xhtml\"><div><b>Note:</b> text</div></summary>", "Note: text"},
      {"xhtml that ends with one", "<summary type=\"xhtml\"><div>Read <i>this</i></div></summary>",
       "Read this"},
      {"xhtml inline inside and around words",
       "<summary type=\"xhtml\"><div>H<i>ell</i>o <b>you</b>, all</div></summary>",
       "Hello you, all"},
      {"nested divs",
       "<summary type=\"xhtml\"><div><div>One</div><div>Two <b>and</b> three</div>"
       "<div><div>Four</div></div></div></summary>",
       "One Two and three Four"},
      {"script and style show nothing",
       "<summary type=\"xhtml\"><div><style>p{}</style><p>Text</p><script>x()</script></div>"
       "</summary>",
       "Text"},
      {"a break between two texts", "<summary type=\"xhtml\"><p>One<br/>Two</p></summary>",
       "One Two"},
      {"text, inline elements and a break",
       "<summary type=\"xhtml\"><p>Yields <b>fell</b> again<br/>H<b>ell</b>o</p></summary>",
       "Yields fell again Hello"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TListRow> rows =
        RowsOf(std::string("<feed xmlns=\"http://purl.org/atom/ns#\"><entry><title>E</title>") +
               c.summary + "</entry></feed>");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].subItems.at(0), c.shown);
  }
}
