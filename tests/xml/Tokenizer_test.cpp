/*
 * Checks three XML tokenizers against each other and against written-out results: TXMLTokenizer,
 * which works in a window of 4096 bytes, TXMLFileTokenizer, which reads ahead in large blocks but
 * must give the same tokens and errors, and TXMLLargeTokenizer, which takes lines of any length
 * tested here. Most tests collect tokens through TokensOf or WindowTokensOf and compare the lists.
 * The groups cover the kinds of token, the normalising of spaces and line breaks, the places where
 * the window is cut, and streams that trickle or fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/CaseName.h"
#include "xml/ECXMLTokenizer.h"
#include "xml/XMLErrors.h"
#include "xml/XMLText.h"

namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;
using Token = std::pair<TXMLTokenKind, std::string>;

// A new tokenizer already stands on its first token, so the loop looks at TokenKind before it
// calls ReadToken. A parser error from either passes on to the caller.
template <typename Tokenizer>
std::vector<Token> TokensOf(std::istream& in) {
  Tokenizer tokenizer(in);
  std::vector<Token> tokens;
  for (auto kind = tokenizer.TokenKind(); kind != xtEnd; kind = tokenizer.ReadToken()) {
    tokens.emplace_back(kind, tokenizer.TokenText());
  }
  return tokens;
}

template <typename Tokenizer>
std::vector<Token> TokensOf(const std::string& input) {
  std::istringstream in(input);
  return TokensOf<Tokenizer>(in);
}

// The window's tokens or its error, which the file tokenizer, reading ahead of the
// window in large blocks, has to give alike.
std::vector<Token> WindowTokensOf(const std::string& input) {
  // The file tokenizer runs first and its error is only kept. If the window tokenizer succeeds,
  // that error must be empty and the lists equal; if it fails, the messages must match and its
  // error goes on, so that callers can expect it.
  std::vector<Token> fromFile;
  std::string fileError;
  try {
    fromFile = TokensOf<TXMLFileTokenizer>(input);
  } catch (const EParserError& error) {
    fileError = error.what();
  }
  try {
    std::vector<Token> tokens = TokensOf<TXMLTokenizer>(input);
    EXPECT_EQ(fileError, "");
    EXPECT_EQ(fromFile, tokens);
    return tokens;
  } catch (const EParserError& error) {
    EXPECT_EQ(fileError, error.what());
    throw;
  }
}

struct TokenCase {
  const char* name;
  std::string input;
  std::vector<Token> tokens;
};

// Some rules here are not those of XML. A comment ends at its first ">", so the rest of it is
// text; an instruction that does not begin with "<?xml" is a start tag; "</a/>" is an empty tag.
// Texts with a zero byte are given with their lengths, since a bare literal would end there.
const TokenCase kTokenCases[] = {
    {"empty input", "", {}},
    {"only whitespace", " \r\n\t ", {}},
    {"declaration in capitals",
     "<?XML version=\"1.0\"?>",
     {{xtDeclaration, "<?XML version=\"1.0\"?>"}}},
    {"stylesheet instruction",
     "<?xml-stylesheet href=\"a.xsl\"?>",
     {{xtDeclaration, "<?xml-stylesheet href=\"a.xsl\"?>"}}},
    {"comment holding >", "<!-- a > b -->", {{xtComment, "<!-- a >"}, {xtText, "b -->"}}},
    {"other processing instruction", "<?php x ?>", {{xtStartTag, "<?php x ?>"}}},
    {"end tag ending />", "</a/>", {{xtEmptyTag, "</a/>"}}},
    {"end tag", "</a>", {{xtEndTag, "</a>"}}},
    {"empty tag", "<br/>", {{xtEmptyTag, "<br/>"}}},
    {"start tag", "<a k=\"v\">", {{xtStartTag, "<a k=\"v\">"}}},
    {"name ending its line keeps the attribute apart",
     "<item\r\nk=\"v\">",
     {{xtStartTag, "<item k=\"v\">"}}},
    {"CR LF between words", "alpha\r\nbeta", {{xtText, "alpha beta"}}},
    {"LF CR between words", "alpha\n\rbeta", {{xtText, "alpha beta"}}},
    {"CR LF taken before the LF CR sharing its CR", "a\n\r\nb", {{xtText, "a\n b"}}},
    {"lone line feed stays", "alpha\nbeta", {{xtText, "alpha\nbeta"}}},
    {"space runs folded with line breaks", "a  \r\n  b", {{xtText, "a b"}}},
    {"tab stays", "a\tb", {{xtText, "a\tb"}}},
    {"blanks around text belong to no token",
     "  x y \r\n <a>",
     {{xtText, "x y"}, {xtStartTag, "<a>"}}},
    {"CDATA section is text as it stands",
     "<a><![CDATA[x < &amp; >\r\n y]]></a>",
     {{xtStartTag, "<a>"}, {xtCData, "x < &amp; >\r\n y"}, {xtEndTag, "</a>"}}},
    {"empty CDATA section", "<![CDATA[]]>", {{xtCData, ""}}},
    {"document type declaration",
     "<!DOCTYPE rss PUBLIC \"-//x//EN\" \"y.dtd\"><rss>",
     {{xtDocType, "<!DOCTYPE rss PUBLIC \"-//x//EN\" \"y.dtd\">"}, {xtStartTag, "<rss>"}}},
    {"document type with internal subset",
     "<!doctype a [\n<!ENTITY b \"c\">\n] ><a>",
     {{xtDocType, "<!doctype a [\n<!ENTITY b \"c\">\n] >"}, {xtStartTag, "<a>"}}},
    {"internal subset with ]> in a double-quoted literal",
     "<!DOCTYPE rss [<!ENTITY e \"a]>b\">]><rss>",
     {{xtDocType, "<!DOCTYPE rss [<!ENTITY e \"a]>b\">]>"}, {xtStartTag, "<rss>"}}},
    {"internal subset with ]> in a single-quoted literal",
     "<!DOCTYPE rss [<!ENTITY e 'a]>\"b'>]><rss>",
     {{xtDocType, "<!DOCTYPE rss [<!ENTITY e 'a]>\"b'>]>"}, {xtStartTag, "<rss>"}}},
    {"internal subset with ]> in a comment",
     "<!DOCTYPE a [<!-- ]> \" -->]><a>",
     {{xtDocType, "<!DOCTYPE a [<!-- ]> \" -->]>"}, {xtStartTag, "<a>"}}},
    {"internal subset with ]> in a processing instruction",
     "<!DOCTYPE a [<?p ]> ?>]><a>",
     {{xtDocType, "<!DOCTYPE a [<?p ]> ?>]>"}, {xtStartTag, "<a>"}}},
    {"quote outside a declaration of the subset opens no literal",
     "<!DOCTYPE a [ ' ]><a>",
     {{xtDocType, "<!DOCTYPE a [ ' ]>"}, {xtStartTag, "<a>"}}},
    {"end tag cut at the end of the input",
     "<a>x</a",
     {{xtStartTag, "<a>"}, {xtText, "x"}, {xtEndTag, "</a"}}},
    {"end tag cut after its blanks", "</rss \r\n", {{xtEndTag, "</rss "}}},
    {"end tag cut after its slash", "</", {{xtEndTag, "</"}}},
    {"zero byte ends the input", std::string("ab\0<c>", 6), {{xtText, "ab"}}},
    {"zero byte inside markup is markup",
     std::string("<a\0b>x", 6),
     {{xtStartTag, std::string("<a\0b>", 5)}, {xtText, "x"}}},
};

// Printed by name: GoogleTest would otherwise print the case's bytes, padding
// included, which no one wrote.
void PrintTo(const TokenCase& c, std::ostream* out) { *out << c.name; }

class TokenizerKinds : public ::testing::TestWithParam<TokenCase> {};

// Covers all three tokenizers, as WindowTokensOf runs the file tokenizer too.
TEST_P(TokenizerKinds, EveryTokenizerCutsTheSameTokens) {
  EXPECT_EQ(WindowTokensOf(GetParam().input), GetParam().tokens);
  EXPECT_EQ(TokensOf<TXMLLargeTokenizer>(GetParam().input), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(Cases, TokenizerKinds, ::testing::ValuesIn(kTokenCases),
                         CaseName<TokenCase>);

// The tokenizer looks at blocks of 16 bytes at once for a token's end, the bytes
// that normalising and decoding change and a tag's name; these inputs put each of
// them before, on and after the edges of such blocks.
std::vector<std::string> BlockEdgeInputs() {
  std::vector<std::string> inputs;
  for (const TokenCase& c : kTokenCases) inputs.push_back(c.input);
  // Runs of 12 to 36 bytes reach past the edges at 16 and 32. With 15, the "<" and the name fill
  // the first 16 bytes of the token and the ">" begins the next.
  for (std::size_t n = 12; n <= 36; ++n) {
    const std::string run(n, 'x');
    inputs.push_back("<" + run + ">" + run + "</" + run + ">");
    inputs.push_back("<" + run + " k=\"v\">" + run + "&amp;</a><b>" + run + "&</b>");
    inputs.push_back("<" + run + "/><" + run + "/ k=\"v\">");
    inputs.push_back("<a>" + run + "\r\n" + run + "  y\n\n z</a>");
    inputs.push_back("<a " + run + "\r\nk=\"v  w\"\t/>" + run + " &#38; " + run + "<b/>");
    inputs.push_back("<a" + run + "\n>" + run + "   \r\n<" + run + "\r\n/>");
  }
  return inputs;
}

// The text of a token can be had as a string, as a view and by writing it into a buffer; all three
// must agree, and so must what the tokenizer noted about the token on the way.
template <typename Tokenizer>
void ExpectFindingsAgreeWithTheText(const std::string& input) {
  std::istringstream in(input);
  Tokenizer tokenizer(in);
  std::string scratch;
  for (auto kind = tokenizer.TokenKind(); kind != xtEnd; kind = tokenizer.ReadToken()) {
    const std::string text = tokenizer.TokenText();
    SCOPED_TRACE(text);
    EXPECT_EQ(tokenizer.TokenView(scratch), text);
    std::string written(tokenizer.TokenSize(), '\0');
    // TokenSize is the room to provide; the pointer returned marks the end of what was written,
    // which may come earlier.
    written.resize(tokenizer.WriteTokenText(written.data()) - written.data());
    EXPECT_EQ(written, text);
    // The name's size is asked for only where the token is a start tag or an empty tag.
    if (kind == xtStartTag || kind == xtEmptyTag) {
      EXPECT_EQ(tokenizer.TagNameSize(), TagNameOf(text).size());
    }
    if (kind == xtText) {
      // Must be exact: true for each text with an "&", even one that begins no reference, and
      // false for the others.
      EXPECT_EQ(tokenizer.MayHoldReferences(), text.find('&') != std::string::npos);
    }
  }
}

TEST(Tokenizer, WhatOnePassFindsAgreesWithTheTokenText) {
  for (const std::string& input : BlockEdgeInputs()) {
    SCOPED_TRACE(input);
    ExpectFindingsAgreeWithTheText<TXMLTokenizer>(input);
    ExpectFindingsAgreeWithTheText<TXMLLargeTokenizer>(input);
  }
}

// Normalising as its rule reads, one byte at a time from the left: CR LF, and LF CR
// where no LF follows, become a space; then each run of spaces becomes one.
std::string NormalizedByTheRule(const std::string& raw) {
  // Line breaks are replaced first and spaces folded afterwards, because a replaced break can join
  // the spaces around it: "a  \r\n  b" becomes five spaces and then one. In "a\n\r\nb" the LF sees
  // CR LF behind it and stays, and the CR LF turns into a space, giving "a\n b".
  std::string broken;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const bool crLf = raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n';
    const bool lfCr = raw[i] == '\n' && i + 1 < raw.size() && raw[i + 1] == '\r' &&
                      !(i + 2 < raw.size() && raw[i + 2] == '\n');
    if (crLf || lfCr) {
      broken += ' ';
      // Skips the second byte of the pair, which the space has already replaced.
      ++i;
    } else {
      broken += raw[i];
    }
  }
  std::string folded;
  for (const char c : broken) {
    // Only spaces are folded; line feeds and carriage returns that were left alone stay as many as
    // they were.
    if (c != ' ' || folded.empty() || folded.back() != ' ') folded += c;
  }
  return folded;
}

// Every mix of "a", space, CR and LF up to eight bytes, then longer mixes of runs
// of them drawn at random.
std::vector<std::string> MixesOfSpacesAndLineBreaks() {
  const char alphabet[] = {'a', ' ', '\r', '\n'};
  std::vector<std::string> mixes = {""};
  // The list grows while it is read: each string shorter than eight bytes adds four that are one
  // longer. As they stand in order of length, the loop can stop at the first of eight bytes, with
  // 87381 strings in the list.
  for (std::size_t from = 0; mixes[from].size() < 8; ++from) {
    for (const char c : alphabet) mixes.push_back(mixes[from] + c);
  }
  // A fixed seed, so that each run draws the same mixes and a failure can be repeated.
  std::mt19937 random(17);
  for (int i = 0; i < 600; ++i) {
    std::string mix;
    // The bound is drawn anew at each turn, from 9 to 80, so a mix has at least nine bytes.
    while (mix.size() < 9 + random() % 72) {
      const char c = alphabet[random() % 4];
      // Runs of "a" and of spaces may be longer than a block of 16 bytes; line breaks come in runs
      // of up to three.
      const std::size_t longest = c == 'a' || c == ' ' ? 20 : 3;
      mix.append(1 + random() % longest, c);
    }
    mixes.push_back(mix);
  }
  return mixes;
}

struct NormalizedToken {
  std::string text;
  // What BlanksBefore must report, already normalised.
  std::string blanksBefore;
};

// Puts each mix into a tag, into a text and, when it is blank, between a CDATA
// section and a tag, after a run of bytes that moves it against 16-byte blocks.
std::string DocumentOfMixes(std::vector<NormalizedToken>& expected) {
  const std::vector<std::string> mixes = MixesOfSpacesAndLineBreaks();
  // The 600 must be the number of random mixes that MixesOfSpacesAndLineBreaks appends; the mixes
  // before this index are the exhaustive ones.
  const std::size_t randomFrom = mixes.size() - 600;
  std::string document;
  for (std::size_t i = 0; i < mixes.size(); ++i) {
    const std::string& mix = mixes[i];
    // An exhaustive mix gets a single shift, i % 16, because the step of 32 ends the loop. A
    // random mix goes through every shift from i % 16 to 31, at least 17 of them, and so meets
    // every offset within a block.
    for (std::size_t shift = i % 16; shift < 32; shift += i < randomFrom ? 32 : 1) {
      const std::string tag = "<x" + std::string(shift, 'x') + mix + "/>";
      // The "y" in front and the "z" behind keep blanks at the ends of the mix inside the text
      // token.
      const std::string text = std::string(1 + shift, 'y') + mix + "z";
      document += tag + "\n<a>" + text + "</a>\n";
      expected.push_back({NormalizedByTheRule(tag), ""});
      // The line feed between two tags is not reported as blanks, so the expected string is empty
      // here, unlike after the CDATA section below.
      expected.push_back({"<a>", ""});
      expected.push_back({NormalizedByTheRule(text), ""});
      expected.push_back({"</a>", ""});
      // With an "a" in it the mix would be a text token of its own and not blanks.
      if (mix.find('a') == std::string::npos) {
        document += "<![CDATA[]]>" + mix + "<b/>\n";
        expected.push_back({"", ""});
        expected.push_back({"<b/>", NormalizedByTheRule(mix)});
      }
    }
  }
  return document;
}

// The whole document in one window: a window cut inside a text would make it two.
TEST(Tokenizer, NormalisesEveryMixOfSpacesAndLineBreaksAsTheRuleReads) {
  std::vector<NormalizedToken> expected;
  // The call also fills the expected tokens, so it has to come before the loop that reads them.
  std::istringstream in(DocumentOfMixes(expected));
  TXMLLargeTokenizer tokenizer(in);
  std::string scratch;
  std::size_t at = 0;
  for (auto kind = tokenizer.TokenKind(); kind != xtEnd; kind = tokenizer.ReadToken(), ++at) {
    // Guards the index below. The checks in this loop end the test at the first difference, since
    // with hundreds of thousands of tokens one lost token would make all later ones fail.
    ASSERT_LT(at, expected.size());
    const NormalizedToken& token = expected[at];
    // A room of exactly the token's size, so that writing past it shows.
    const auto room = std::make_unique<char[]>(tokenizer.TokenSize());
    // Builds the string from the start of the room to the end pointer that WriteTokenText returns.
    const std::string written(room.get(), tokenizer.WriteTokenText(room.get()));
    ASSERT_EQ(tokenizer.TokenText(), token.text);
    ASSERT_EQ(tokenizer.TokenView(scratch), token.text);
    ASSERT_EQ(written, token.text);
    ASSERT_EQ(tokenizer.BlanksBefore(), token.blanksBefore) << "before " << token.text;
  }
  // Catches tokens missing at the end, which the loop alone would not notice.
  EXPECT_EQ(at, expected.size());
}

TEST(Tokenizer, EndIsFinal) {
  std::istringstream in("<a>");
  TXMLTokenizer tokenizer(in);
  // The constructor has taken "<a>" already, so the first ReadToken meets the end; asking again
  // must not change that.
  EXPECT_EQ(tokenizer.ReadToken(), xtEnd);
  EXPECT_EQ(tokenizer.ReadToken(), xtEnd);
  EXPECT_EQ(tokenizer.TokenKind(), xtEnd);
  EXPECT_EQ(tokenizer.TokenText(), "");
}

// Line feeds inside a token are left out: "</a>" stands on the seventh line of the input but is
// given as 4.
TEST(Tokenizer, CountsOnlyTheLineFeedsBetweenTokens) {
  std::istringstream in("<a>\none\ntwo\nthree\n<b\n/>\n</a>");
  TXMLTokenizer tokenizer(in);
  EXPECT_EQ(tokenizer.LineNumber(), 1);
  tokenizer.ReadToken();  // the text of three lines
  EXPECT_EQ(tokenizer.LineNumber(), 2);
  tokenizer.ReadToken();  // <b/>, after the text's trailing line feed
  EXPECT_EQ(tokenizer.LineNumber(), 3);
  tokenizer.ReadToken();
  EXPECT_EQ(tokenizer.LineNumber(), 4);
}

TEST(Tokenizer, PutsTheStreamBackAtTheCurrentToken) {
  std::istringstream in("<a>  text</a><b/>");
  {
    TXMLTokenizer tokenizer(in);
    tokenizer.ReadToken();
    ASSERT_EQ(tokenizer.TokenText(), "text");
  }
  // The end of the block destroyed the tokenizer, which moved the stream back. Position 5 is
  // behind "<a>" and the two blanks, so the token it stood on can be read again.
  EXPECT_EQ(in.tellg(), 5);
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "text</a><b/>");
}

// A line has 98 bytes, or 99 with a number of two digits, so 30 lines come to 2960 bytes, 60 to
// 5930 and 80 to 7910, to be set against the window of 4096.
std::string TextLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "line " + std::to_string(i) + std::string(90, '.') + "\r\n";
  return text;
}

// The error names the line where the open markup begins, 3 in each input. An end tag that is
// merely cut off is accepted elsewhere, but in "</a\n<b" more bytes follow it, so it counts as
// unclosed.
TEST(Tokenizer, FailsOnUnclosedMarkupAtTheEnd) {
  for (const std::string input :
       {"<a>\n\n<b k=", "<a>\n\n<![CDATA[x>", "<a>\n\n<!DOCTYPE a [ x>", "<a>\n\n<a",
        "<a>\n\n<!-- x", "<a>\n\n</a\n<b", "<a>\n\n<!DOCTYPE a [<!-- ]> x",
        "<a>\n\n<!DOCTYPE a [<!ENTITY e \"]>", "<a>\n\n<!DOCTYPE a [<? ]>"}) {
    SCOPED_TRACE(input);
    for (const bool large : {false, true}) {
      std::istringstream in(input);
      EXPECT_THAT([&] { large ? TokensOf<TXMLLargeTokenizer>(in) : TokensOf<TXMLTokenizer>(in); },
                  ThrowsMessage<EParserError>(StrEq("Unclosed markup on line 3")));
    }
  }
}

TEST(TokenizerWindow, TakesAnEndTagCutAfterARefill) {
  // The 5930 bytes of text exceed the window, so the cut end tag is met only after a refill.
  const std::string input = "<a>\n" + TextLines(60) + "</a";
  const std::vector<Token> tokens = WindowTokensOf(input);
  ASSERT_GE(tokens.size(), 3u);
  EXPECT_EQ(tokens.back(), Token(xtEndTag, "</a"));
}

// A line counted with its line feed; the window is cut after its last line feed
// other than at its first or last byte, while more input follows.
std::string DocumentWithFirstLine(std::size_t lineBytes) {
  const std::string tag = "<a k=\"";
  // The 3 stands for the closing quote, ">" and the line feed, which makes the line exactly
  // lineBytes long. The value must be at least 9, or the unsigned subtraction wraps round.
  std::string line = tag + std::string(lineBytes - tag.size() - 3, 'v') + "\">\n";
  return line + "<b/>\n</a>\n";
}

// A line of 4096 bytes would fill the window, but its line feed would then be the last byte, where
// no cut is made, so 4095 is the longest that fits.
TEST(TokenizerWindow, TakesLinesThatFitTheWindow) {
  const struct {
    const char* name;
    std::size_t lineBytes;
    bool fits;
  } cases[] = {
      {"4094 bytes", 4094, true},
      {"4095 bytes", 4095, true},
      {"4096 bytes", 4096, false},
      {"4097 bytes", 4097, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = DocumentWithFirstLine(c.lineBytes);
    const std::vector<Token> tokens = TokensOf<TXMLLargeTokenizer>(input);
    ASSERT_EQ(tokens.size(), 3u);
    // One less than the line, as the line feed is not part of the tag.
    EXPECT_EQ(tokens[0].second.size(), c.lineBytes - 1);
    if (c.fits) {
      EXPECT_EQ(WindowTokensOf(input), tokens);
    } else {
      EXPECT_THAT([&] { WindowTokensOf(input); },
                  ThrowsMessage<EParserError>(StrEq("Line too long on line 1")));
    }
  }
}

TEST(TokenizerWindow, ReportsTheLineOfALongLine) {
  const std::string input = "<a>\n<b/>\n<c/>\n" + std::string(5000, 'x') + "\n</a>\n";
  EXPECT_THAT([&] { WindowTokensOf(input); },
              ThrowsMessage<EParserError>(StrEq("Line too long on line 4")));
}

TEST(TokenizerWindow, TakesTheWholeInputWhenNothingFollows) {
  for (const std::size_t size : {100, 4095, 4096, 10000}) {
    SCOPED_TRACE(size);
    // The two tags take 7 of the bytes. There is no line feed at which to cut, so the window can
    // take only an input that it holds completely, up to 4096 bytes.
    const std::string input = "<a>" + std::string(size - 7, 'x') + "</a>";
    const std::vector<Token> expected = {
        {xtStartTag, "<a>"}, {xtText, std::string(size - 7, 'x')}, {xtEndTag, "</a>"}};
    EXPECT_EQ(TokensOf<TXMLLargeTokenizer>(input), expected);
    if (size <= 4096) {
      EXPECT_EQ(WindowTokensOf(input), expected);
    }
  }
}

TEST(TokenizerWindow, ShortLastLineAfterALongOneIsTakenWhole) {
  // The two lines have 3004 and 2008 bytes. Together they exceed the window, but once the first is
  // used up the rest fits and needs no line feed at its end.
  const std::string input = std::string(3000, ' ') + "<a>\n" + std::string(2000, ' ') + "<b/></a>";
  const std::vector<Token> expected = {
      {xtStartTag, "<a>"}, {xtEmptyTag, "<b/>"}, {xtEndTag, "</a>"}};
  EXPECT_EQ(WindowTokensOf(input), expected);
}

TEST(TokenizerWindow, SplitsATextRunAtARefill) {
  const std::string input = "<a>\r\n" + TextLines(80) + "</a>";
  const std::vector<Token> tokens = WindowTokensOf(input);
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[1].first, xtText);
  EXPECT_EQ(tokens[2].first, xtText);
  // The line break at the cut falls between the two texts and belongs to neither. The large
  // tokenizer keeps the text whole with a space in its place, which is why the parts are joined
  // with one below.
  EXPECT_EQ(tokens[1].second.back(), '.');
  EXPECT_EQ(tokens[2].second.substr(0, 5), "line ");
  EXPECT_EQ(tokens[1].second + " " + tokens[2].second,
            TokensOf<TXMLLargeTokenizer>(input)[1].second);
}

TEST(TokenizerWindow, CompletesMarkupOpenAtARefill) {
  // The window is cut after the line feed inside the tag.
  std::string input =
      "<a>\r\n" + std::string(4080, ' ') + "<item\r\nk=\"v\"\r\nj=\"w\">x</item></a>";
  // The first tag line, the 4080 blanks and "<item" with its line break come to 4092 bytes; the
  // next line feed would be byte 4099, outside the window.
  const std::vector<Token> expected = {{xtStartTag, "<a>"},
                                       {xtStartTag, "<item k=\"v\" j=\"w\">"},
                                       {xtText, "x"},
                                       {xtEndTag, "</item>"},
                                       {xtEndTag, "</a>"}};
  EXPECT_EQ(WindowTokensOf(input), expected);
  EXPECT_EQ(TokensOf<TXMLLargeTokenizer>(input), expected);
}

TEST(TokenizerWindow, CompletesACDataSectionOverManyLines) {
  const std::string content = TextLines(30);
  const std::string input = "<a><![CDATA[" + content + "]]></a>";
  const std::vector<Token> expected = {{xtStartTag, "<a>"}, {xtCData, content}, {xtEndTag, "</a>"}};
  // The section keeps its CR LF pairs, as CDATA is not normalised, and with its 2960 bytes it
  // stays within one window.
  EXPECT_EQ(WindowTokensOf(input), expected);
}

TEST(TokenizerWindow, MarkupLongerThanTheWindowIsTooLong) {
  const std::string input = "<a>\n<![CDATA[" + TextLines(60) + "]]></a>";
  EXPECT_THAT([&] { WindowTokensOf(input); },
              ThrowsMessage<EParserError>(StrEq("Line too long on line 2")));
  EXPECT_EQ(TokensOf<TXMLLargeTokenizer>(input).size(), 3u);
}

// Lines of many lengths over several of the file tokenizer's blocks, so that windows
// begin at every offset of a block and some cross its end; one line of the last
// case is longer than the window.
TEST(TokenizerWindow, FileBlocksGiveTheWindowsTokensAndErrors) {
  std::mt19937 random(7);
  std::string input = "<feed>\n";
  int lines = 1;
  while (input.size() < 3 * TXMLFileTokenizer::kBlockSize) {
    // With at most 4000 bytes of text and a few for the tags, each line stays below the limit of
    // 4095.
    const std::size_t text = std::uniform_int_distribution<std::size_t>(0, 4000)(random);
    input += "<e k=\"" + std::to_string(lines) + "\">" + std::string(text, 'x') + "</e>\n";
    ++lines;
  }
  const std::vector<Token> tokens = WindowTokensOf(input + "</feed>\n");
  EXPECT_EQ(tokens, TokensOf<TXMLLargeTokenizer>(input + "</feed>\n"));
  input += std::string(5000, 'y') + "\n</feed>\n";
  // lines has counted every line written so far, the first one included, so the long line is the
  // next.
  EXPECT_THAT([&] { WindowTokensOf(input); },
              ThrowsMessage<EParserError>(StrEq("Line too long on line " + std::to_string(lines + 1))));
}

// Hands out one byte at a time and cannot seek, as a pipe would.
class TrickleBuffer : public std::streambuf {
 public:
  explicit TrickleBuffer(std::string bytes) : bytes_(std::move(bytes)) {}

 protected:
  // The get area is one byte long, so each further read comes back here until the end. to_int_type
  // keeps a byte FF from being taken for eof.
  int_type underflow() override {
    if (at_ == bytes_.size()) return traits_type::eof();
    current_ = bytes_[at_++];
    setg(&current_, &current_, &current_ + 1);
    return traits_type::to_int_type(current_);
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
  char current_ = 0;
};

TEST(Tokenizer, ReadsAStreamThatTricklesAndCannotSeek) {
  const std::string input = "<a>\r\n" + TextLines(100) + "<b k=\"v\"/></a>";
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "large" : "window");
    TrickleBuffer buffer(input);
    std::istream in(&buffer);
    const auto tokens = large ? TokensOf<TXMLLargeTokenizer>(in) : TokensOf<TXMLTokenizer>(in);
    ASSERT_GE(tokens.size(), 4u);
    // The large tokenizer gives exactly four tokens; the window splits the text of about 9890
    // bytes and gives more.
    EXPECT_EQ(tokens.size() == 4u, large);
    EXPECT_EQ(tokens[1].first, xtText);
    EXPECT_EQ(tokens[tokens.size() - 2], Token(xtEmptyTag, "<b k=\"v\"/>"));
  }
}

// Fails after handing out its bytes.
class FailingBuffer : public std::streambuf {
 public:
  // The pointers are set into the member string, after it has taken over the bytes; the read that
  // follows the last byte calls underflow.
  explicit FailingBuffer(std::string bytes) : bytes_(std::move(bytes)) {
    setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
  }

 protected:
  int_type underflow() override { throw std::runtime_error("device gone"); }

 private:
  std::string bytes_;
};

TEST(Tokenizer, PassesAReadErrorOn) {
  FailingBuffer buffer("<a>\n" + TextLines(60));
  std::istream in(&buffer);
  // The error must be the reader's own EStreamError, and neither the runtime_error of the buffer
  // nor a normal end of input.
  EXPECT_THAT([&] { TokensOf<TXMLTokenizer>(in); },
              ThrowsMessage<EStreamError>(StrEq("Stream read error")));
}

}  // namespace
