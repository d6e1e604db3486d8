/*
 * Checks the conversions between stored text and XML markup, the splitting of a tag into its name
 * and attributes, and the list that holds those attributes. ParseAttributes takes a whole tag and
 * fills a TNameValueList with lines of the form name=value. The list finds a name ignoring case
 * and the first line wins; the parser treats repeated names by the same rule, so the tests of the
 * two belong together. Most tests run a table of cases, and the last one covers the byte copy in
 * CopyBytes.
 */
#include "xml/XMLText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "xml/CopyBytes.h"
#include "xml/NameValueList.h"

namespace {

// Shared by the tests that turn one string into another. The name only labels a failure.
struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};

// An "&" is escaped even where it already begins an entity, since the input is taken as plain
// text. The apostrophe stays as it is. Only CR followed directly by LF counts as a line break, so
// "\n\r" is left alone.
TEST(EscapeXMLText, WritesEntitiesAndLineBreakMarkup) {
  const TextCase cases[] = {
      {"plain", "abc", "abc"},
      {"the four characters", "a&b<c>d\"e'", "a&amp;b&lt;c&gt;d&quot;e'"},
      {"entity written again", "&amp;", "&amp;amp;"},
      {"CR LF becomes markup", "one\r\ntwo", "one<br/>two"},
      {"lone breaks stay", "a\rb\nc\n\rd", "a\rb\nc\n\rd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EscapeXMLText(c.input), c.expected);
  }
}

// The text is decoded in one pass and the result is not read again: "&amp;#39;" gives "&#39;",
// where a second pass would give an apostrophe. References become UTF-8, so 233 gives two bytes
// and 0x1F600 four. Whatever is not a valid form stays as written, including a number too large
// for any character, which must not wrap round to a valid one.
TEST(UnescapeXMLText, DecodesEachFormOnce) {
  const TextCase cases[] = {
      {"plain", "abc", "abc"},
      {"named entities", "&lt;&gt;&quot;&amp;&apos;", "<>\"&'"},
      {"line break markup", "one<br/>two", "one\r\ntwo"},
      {"decimal reference", "Don&#039;t", "Don't"},
      {"hexadecimal reference", "it&#x2019;s", "it\xE2\x80\x99s"},
      {"reference beyond the basic plane", "&#x1F600;", "\xF0\x9F\x98\x80"},
      {"two-byte character", "&#233;", "\xC3\xA9"},
      {"escaped reference decoded once", "&amp;#39;", "&#39;"},
      {"escaped entity decoded once", "&amp;lt;", "&lt;"},
      {"escaped markup decoded once", "&lt;br/&gt;", "<br/>"},
      {"reference to no character", "&#0;", "&#0;"},
      {"surrogate", "&#xD800;", "&#xD800;"},
      {"beyond the last character", "&#x110000;", "&#x110000;"},
      {"huge number", "&#99999999999999999999;", "&#99999999999999999999;"},
      {"no digits", "&#;&#x;", "&#;&#x;"},
      {"no semicolon", "&#39 x", "&#39 x"},
      {"capital X", "&#X41;", "&#X41;"},
      {"unknown entity", "&nbsp;&", "&nbsp;&"},
      {"entity in capitals", "&LT;", "&LT;"},
      {"lone less-than", "a < b", "a < b"},
      {"text around many entities", "x&amp;y&lt;z&#65;", "x&y<zA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UnescapeXMLText(c.input), c.expected);
  }
}

// Character data is decoded into room of its own size apart from it, or in place. A
// run is copied in blocks of 16 and its end after the text's last block, so each
// form is decoded wherever it falls, the text's end included, and a form cut by
// the end stays as it is; room and text are exactly their size.
TEST(DecodeCharacterDataTo, DecodesEachFormWhereverItFalls) {
  const TextCase cases[] = {
      {"named entities", "&lt;&gt;&quot;&amp;&apos;", "<>\"&'"},
      {"decimal reference", "&#8217;", "\xE2\x80\x99"},
      {"hexadecimal reference", "&#x1F600;", "\xF0\x9F\x98\x80"},
      {"escaped entity decoded once", "&amp;lt;", "&lt;"},
      {"reference to no character", "&#0;", "&#0;"},
      {"unknown entity", "&nbsp;&ap;", "&nbsp;&ap;"},
      {"lone ampersand", "& &", "& &"},
      {"ampersand", "&", "&"},
      {"entity cut", "&amp", "&amp"},
      {"longer entity cut", "&quot", "&quot"},
      {"reference cut", "&#821", "&#821"},
  };
  // Up to 34 bytes before and 33 after move each form across two blocks of 16 and a little beyond,
  // so it starts, ends or is split at each position in a block.
  for (std::size_t before = 0; before <= 34; ++before) {
    for (std::size_t after = 0; after <= 33; ++after) {
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(before) + " bytes, before " +
                     std::to_string(after));
        const std::string text = std::string(before, 'b') + c.input + std::string(after, 'a');
        const std::string expected =
            std::string(before, 'b') + c.expected + std::string(after, 'a');
        // The array holds the text without a terminating zero, so the decoder has to find the end
        // from the view's size alone. The room is no larger than the input, which is enough
        // because no form decodes to more bytes than it takes.
        const auto exact = std::make_unique<char[]>(text.size());
        std::memcpy(exact.get(), text.data(), text.size());
        const auto room = std::make_unique<char[]>(text.size());
        const std::string_view view(exact.get(), text.size());
        EXPECT_EQ(std::string(room.get(), DecodeCharacterDataTo(view, room.get())), expected);
        // Decoding in place overwrites the text that view refers to, so this check has to come
        // after the one that decodes into separate room.
        EXPECT_EQ(std::string(exact.get(), DecodeCharacterDataTo(view, exact.get())), expected);
      }
    }
  }
}

TEST(UnescapeXMLText, ReadsBackWhatEscapeWrote) {
  // The stored text itself holds something that looks like a reference. Escaping turns its "&"
  // into "&amp;", so it comes back as the same five characters and not as an apostrophe, and the
  // CR LF returns by way of the line break markup.
  const std::string stored = "a & b < c > \"d\" &#39;\r\nnext";
  EXPECT_EQ(UnescapeXMLText(EscapeXMLText(stored)), stored);
}

// The name ends at a space, tab or line feed, or at the "/" or ">" that closes the tag. A "/"
// inside an attribute value plays no part, and the "?" of a processing instruction belongs to the
// name.
TEST(TagNameOf, TakesTheNameOfATag) {
  const TextCase cases[] = {
      {"start tag", "<item>", "item"},
      {"with attributes", "<a k=\"v\">", "a"},
      {"empty tag", "<br/>", "br"},
      {"empty tag with space", "<br />", "br"},
      {"empty tag with attribute", "<a k=\"x/y\"/>", "a"},
      {"processing instruction", "<?php x ?>", "?php"},
      {"nothing inside", "<>", ""},
      {"line feed after the name", "<item\n  k=\"v\">", "item"},
      {"line feed before the end", "<item\n>", "item"},
      {"tab after the name", "<a\tk=\"v\">", "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TagNameOf(c.input), c.expected);
  }
}

// Copies the lines in list order, so a comparison covers their number and order as well as their
// content.
std::vector<std::string> LinesOf(const TNameValueList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.emplace_back(list.Strings(i));
  return lines;
}

TEST(ParseAttributes, SplitsATagIntoNameValueLines) {
  // Only double quotes hold a value together: a blank between single quotes splits it, and those
  // quotes stay in the lines. An attribute with nothing after its "=" is dropped, while one with
  // two double quotes keeps them as its value. Of a repeated name only the first line loses its
  // quotes and is decoded.
  const struct {
    const char* name;
    std::string token;
    std::vector<std::string> lines;
  } cases[] = {
      {"no attributes", "<a>", {}},
      {"one", "<a k=\"v\">", {"k=v"}},
      {"two", "<a k=\"v\" j=\"w\">", {"k=v", "j=w"}},
      {"space inside quotes", "<a k=\"one two\">", {"k=one two"}},
      {"space before />", "<a k=\"v\" />", {"k=v"}},
      {"space before >", "<a k=\"v\" >", {"k=v"}},
      {"empty tag", "<a k=\"v\"/>", {"k=v"}},
      {"decoded value", "<a k=\"x &amp; &lt;y&gt;\">", {"k=x & <y>"}},
      {"single quotes keep theirs and split", "<a k='one two'>", {"k='one", "two'"}},
      {"two double quotes stay", "<a k=\"\">", {"k=\"\""}},
      {"name and = is dropped", "<a k= j=\"w\">", {"j=w"}},
      {"only the first of a name is decoded", "<a k=\"&amp;lt;\" k=\"x\">", {"k=&lt;", "k=\"x\""}},
      {"dropped first lets the next take its name", "<a k= k=\"v\">", {"k=v"}},
      {"line without = stays", "<a checked k=\"v\">", {"checked", "k=v"}},
      {"unquoted value", "<a k=v>", {"k=v"}},
      {"line feed splits", "<a k=\"v\"\nj=\"w\">", {"k=v", "j=w"}},
      {"tab splits", "<a k=\"v\"\tj=\"w\">", {"k=v", "j=w"}},
      {"name ends at a line feed", "<a\nk=\"v\"/>", {"k=v"}},
      {"name ends at a tab", "<a\tk=\"v\">", {"k=v"}},
      {"line feed and tabs are one split", "<a\n\tk=\"v\"\n\t\tj=\"w\"\n/>", {"k=v", "j=w"}},
      {"tab inside quotes stays", "<a k=\"x\ty\">", {"k=x\ty"}},
      {"single quotes after tabs", "<Cube\tcurrency='USD'\trate='1.0921'/>",
       {"currency='USD'", "rate='1.0921'"}},
      {"close before any blank", "<a> k=\"v\"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TNameValueList list;
    // Parsing replaces what the list held, so this line must be gone afterwards, even for a tag
    // without attributes.
    list.Add("old=line");
    ParseAttributes(c.token, list);
    EXPECT_EQ(LinesOf(list), c.lines);
  }
}

// Quotes are taken off only as a pair, one at each end. A single quote character is both first and
// last in its text but is no pair, so it stays.
TEST(UnquotedValue, TakesOffTheQuotesThatTheListKeeps) {
  const struct {
    const char* stored;
    const char* value;
  } cases[] = {
      {"'http://e/'", "http://e/"},
      {"''", ""},
      {"v", "v"},
      {"'v", "'v"},
      {"v'", "v'"},
      {"'", "'"},
      {"\"\"", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UnquotedValue(c.stored), c.value) << c.stored;
}

// The attributes are read byte by byte when they are short and in blocks when
// they are long, and a value without "&" or "<" is only copied: each rule holds
// wherever the attributes fall in the tag and after the blanks that end the
// name, for values of every length, and for values with and without anything to
// decode.
TEST(ParseAttributes, HoldsItsRulesWhereverTheAttributesFall) {
  // Spaces and tabs inside double quotes stay in the value, but a CR LF there still splits it and
  // leaves one quote on each part. References are decoded in the value and not in the name. A
  // repeat in another case, K after k, still counts as a repeat and is kept as written.
  const struct {
    const char* name;
    std::string attributes;
    std::vector<std::string> lines;
  } cases[] = {
      {"one letter", "k=\"v\"", {"k=v"}},
      {"three letters", "k=\"abc\"", {"k=abc"}},
      {"seven letters", "key=\"abcdefg\"", {"key=abcdefg"}},
      {"sixteen letters", "k=\"abcdefghijklmnop\"", {"k=abcdefghijklmnop"}},
      {"long value", "href=\"" + std::string(40, 'x') + "\"", {"href=" + std::string(40, 'x')}},
      {"long name", std::string(20, 'n') + "=\"v\"", {std::string(20, 'n') + "=v"}},
      {"reference", "k=\"a&amp;b &#65;\"", {"k=a&b A"}},
      {"escaped markup", "k=\"&lt;br/&gt;\"", {"k=<br/>"}},
      {"bare & and <", "k=\"a&b<c\"", {"k=a&b<c"}},
      {"& only in the name", "a&amp;=\"x\"", {"a&amp;=x"}},
      {"repeat kept as written", "k=\"x\" K=\"&amp;\"", {"k=x", "K=\"&amp;\""}},
      {"space inside quotes", "k=\"a b\" j=\"c\"", {"k=a b", "j=c"}},
      {"CR LF between", "k=\"x\"\r\nj=\"y\"", {"k=x", "j=y"}},
      {"CR LF inside quotes", "k=\"x\r\ny\"", {"k=\"x", "y\""}},
      {"two spaces are one split", "k=\"x\"  j=\"y\"", {"k=x", "j=y"}},
      {"tab between", "k=\"x\"\tj=\"y\"", {"k=x", "j=y"}},
      {"tab inside quotes", "k=\"x\ty\" j=\"z\"", {"k=x\ty", "j=z"}},
      {"empty value", "k= j=\"y\"", {"j=y"}},
      {"two quotes", "k=\"\"", {"k=\"\""}},
  };
  // The attributes start at 1 + nameSize + blanks, so from 3 up to 91. Names of 14, 15 and 16 put
  // the first blank at 15, 16 and 17, on both sides of a 16-byte boundary, and the counts of
  // blanks do the same for the end of the gap.
  for (const std::size_t nameSize : {1, 5, 12, 14, 15, 16, 30}) {
    for (const std::size_t blanks : {1, 2, 15, 16, 17, 31, 47, 48, 60}) {
      // A tag without its closing mark must give the same lines as a complete one.
      for (const char* close : {">", "/>", ""}) {
        for (const auto& c : cases) {
          SCOPED_TRACE(std::string(c.name) + ", name of " + std::to_string(nameSize) + ", " +
                       std::to_string(blanks) + " blanks, closed by \"" + close + "\"");
          TNameValueList list;
          ParseAttributes(
              "<" + std::string(nameSize, 'e') + std::string(blanks, ' ') + c.attributes + close,
              list);
          EXPECT_EQ(LinesOf(list), c.lines);
        }
      }
    }
  }
}

TEST(NameValueList, LooksUpNamesIgnoringCaseFirstLineWins) {
  TNameValueList list;
  list.Add("plain");
  list.Add("Href=a.xsl");
  list.Add("href=b.xsl");
  EXPECT_EQ(list.IndexOfName("HREF"), 1);
  EXPECT_EQ(list.Values("href"), "a.xsl");
  EXPECT_EQ(list.Names(0), "");
  EXPECT_EQ(list.Values("missing"), "");
  // Setting a value changes the first line of that name and keeps the spelling already there,
  // "Href". A name not yet in the list is added at the end, as "type" is at index 3.
  list.SetValues("HREF", "c.xsl");
  EXPECT_EQ(list.Strings(1), "Href=c.xsl");
  list.SetValues("type", "text/xsl");
  EXPECT_EQ(list.Strings(3), "type=text/xsl");
  // An empty value deletes the first line of the name and no other, so the second href stays and
  // is now the first.
  list.SetValues("href", "");
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"plain", "href=b.xsl", "type=text/xsl"}));
}

// A name is what comes before a line's first "=", so a name that holds one
// names no line.
TEST(NameValueList, NameIsUpToTheFirstEquals) {
  TNameValueList list;
  list.Add("a=b=c");
  EXPECT_EQ(list.IndexOfName("a=b"), -1);
  EXPECT_EQ(list.Values("A"), "b=c");
}

// Each rule holds for a short list, searched line by line, and for one behind
// many other attributes, which keeps an index of its names (200 make it grow
// twice). Writing a tag takes each line's value as Values of its name.
TEST(AttributeRules, HoldForShortAndLongLists) {
  // The expected lines and index are given without the filler, so that one table serves each
  // length of list. A line that starts with "=" does have a name, the empty one, and can be found
  // by it; a line without "=" cannot be found by its text.
  const struct {
    const char* name;
    std::string attributes;
    std::vector<std::string> lines;  // after the filler
    std::string lookedUp;
    int indexOfName;  // after the filler, -1 for none
    std::string value;
  } cases[] = {
      {"first of a name wins, ignoring case", "K=\"a\" k=\"b\"", {"K=a", "k=\"b\""}, "k", 0, "a"},
      {"dropped first lets the next take its name", "k= k=\"v\"", {"k=v"}, "K", 0, "v"},
      {"only the first of a name is decoded, once",
       "k=\"&amp;lt;\" k=\"&amp;\"",
       {"k=&lt;", "k=\"&amp;\""},
       "k",
       0,
       "&lt;"},
      {"a line without = has no name", "checked k=\"v\"", {"checked", "k=v"}, "checked", -1, ""},
      {"the empty name", "=\"x\" =\"y\"", {"=x", "=\"y\""}, "", 0, "x"},
      {"order of the lines kept",
       "c=\"3\" a=\"1\" b=\"2\" a=\"4\"",
       {"c=3", "a=1", "b=2", "a=\"4\""},
       "A",
       1,
       "1"},
  };
  for (const int filler : {0, 40, 200}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(filler) + " before");
      std::string token = "<e";
      std::vector<std::string> lines;
      for (int i = 0; i < filler; ++i) {
        token += " f" + std::to_string(i) + "=\"v" + std::to_string(i) + "\"";
        lines.push_back("f" + std::to_string(i) + "=v" + std::to_string(i));
      }
      token += " " + c.attributes + ">";
      lines.insert(lines.end(), c.lines.begin(), c.lines.end());
      TNameValueList list;
      ParseAttributes(token, list);
      EXPECT_EQ(LinesOf(list), lines);
      // An index moves on by the lines in front: 1 becomes 41 behind 40. The -1 for no match must
      // not be moved.
      EXPECT_EQ(list.IndexOfName(c.lookedUp), c.indexOfName < 0 ? -1 : filler + c.indexOfName);
      EXPECT_EQ(list.Values(c.lookedUp), c.value);
      if (filler > 0) {
        EXPECT_EQ(list.IndexOfName("F3"), 3);
      }
      for (int i = 0; i < list.Count(); ++i) {
        // For a repeated name this is the first line's value, not the line's own: after K="a", the
        // line k="b" gives "a".
        EXPECT_EQ(list.ValueOfNameAt(i), list.Values(list.Names(i))) << list.Strings(i);
      }
    }
  }
}

TEST(AttributeRules, EditsKeepTheFirstLineOfEachName) {
  // The indexes below are counted from filler, so the same steps are checked on a list without
  // lines in front and on one with 40.
  for (const int filler : {0, 40}) {
    SCOPED_TRACE(std::to_string(filler) + " before");
    TNameValueList list;
    for (int i = 0; i < filler; ++i) list.Add("f" + std::to_string(i) + "=v");
    list.Add("k=1");
    list.Add("plain");
    list.Add("K=2");
    // The lines after the filler are now "plain" at 0 and "K=2" at 1.
    list.SetValues("k", "");  // deletes the first k, so K becomes the first
    EXPECT_EQ(list.IndexOfName("k"), filler + 1);
    EXPECT_EQ(list.Values("k"), "2");
    list.SetValueFromIndex(filler, "x");  // "plain" takes the empty name
    EXPECT_EQ(list.Strings(filler), "=x");
    EXPECT_EQ(list.IndexOfName(""), filler);
    list.SetValues("new", "n");
    EXPECT_EQ(list.IndexOfName("NEW"), filler + 2);
    // With no filler this deletes "=x", otherwise it deletes f0. Either way the lines behind move
    // down by one, and a lookup has to give the new position.
    list.Delete(0);
    EXPECT_EQ(list.IndexOfName("new"), filler + 1);
    // In the short list x was only ever a value, so it names no line; in the long one f0 has just
    // been deleted.
    EXPECT_EQ(list.IndexOfName(filler > 0 ? "f0" : "x"), -1);
    list.Clear();
    EXPECT_EQ(list.IndexOfName("k"), -1);
    // A name used before Clear has to be found with its new value, not with anything remembered
    // from the old lines.
    list.Add("k=3");
    EXPECT_EQ(list.Values("k"), "3");
  }
}

// Every size a short name or text takes through the overlapping moves, and the
// first sizes of the library copy, at odd addresses on both sides.
TEST(CopyBytes, CopiesEverySizeAndNothingAround) {
  // The letters repeat after 26 bytes, so a copy that is off by fewer bytes than that shows. The
  // 80 bytes leave room for the largest copy, which reads 70 bytes from offset 1.
  std::string from(80, '\0');
  for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<char>('a' + i % 26);
  for (std::size_t size = 0; size <= 70; ++size) {
    // Three marks on each side of the target show a write that goes beyond it. For size 0 all six
    // must still be there.
    std::string to(size + 6, '#');
    CopyBytes(to.data() + 3, from.data() + 1, size);
    EXPECT_EQ(to, "###" + from.substr(1, size) + "###") << size;
  }
}

}  // namespace
