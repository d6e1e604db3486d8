/*
 * Checks the decoding of byte strings to UTF-8. ScreenText guesses between UTF-8 and windows-1250
 * for text to be shown, IsValidUtf8 is tested alone as the strict check of UTF-8, and DecodeText
 * works from a named encoding. Bytes that an encoding does not define come out as U+FFFD, the
 * bytes EF BF BD, and an unknown encoding name gives no text at all.
 */
#include "text/TextEncoding.h"

#include <gtest/gtest.h>

// The choice is made for the text as a whole: one sequence cut short, as in "ab" and C5, makes all
// of it windows-1250, where C5 is Ĺ. Byte 98 has no character in that code page and becomes
// U+FFFD.
TEST(ScreenText, KeepsUtf8AndReadsEverythingElseAsWindows1250) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"ascii", "EUR/USD", "EUR/USD"},
      {"utf-8 czech", "Příliš žluťoučký kůň", "Příliš žluťoučký kůň"},
      {"windows-1250 czech", "P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2",
       "Příliš žluťoučký kůň"},
      {"windows-1250 german",
       "M\xfcnchen Stra\xdf"
       "e",
       "München Straße"},
      {"overlong utf-8 is not utf-8", "\xc0\xaf", "ŔŻ"},
      {"truncated utf-8", "ab\xc5", "abĹ"},
      {"a byte the code page lacks", "a\x98z", "a\xEF\xBF\xBDz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScreenText(c.bytes), c.shown);
  }
}

// The ASCII run is checked eight bytes at a time: a fault on either side of a word
// boundary must still be seen.
TEST(IsValidUtf8, FindsAFaultWhereverItStands) {
  for (std::size_t at = 0; at < 20; ++at) {
    SCOPED_TRACE(at);
    std::string text(20, 'a');
    EXPECT_TRUE(IsValidUtf8(text));
    // Puts the two bytes of "č" at every place from 0 to 19. With at = 7 they are bytes 7 and 8,
    // on either side of the first boundary between words.
    text.insert(at, "\xc4\x8d");
    EXPECT_TRUE(IsValidUtf8(text));
    // Overwrites the second byte of the pair, which leaves the lead byte C4 without its
    // continuation.
    text[at + 1] = 'x';
    EXPECT_FALSE(IsValidUtf8(text));
  }
  // ED A0 80 would be the surrogate U+D800 and F4 90 80 80 would be U+110000.
  for (const char* bad : {"\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe0\x80\xaf", "\xff", "\x80"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << "surrogate, past U+10FFFF, overlong, never a lead";
  }
}

TEST(DecodeText, ReadsTheNamedEncodingAndMarksWhatItDoesNotDefine) {
  struct Case {
    const char* name;
    // Some literals are split because a hex escape takes in every hex digit that follows: \xd8
    // with "a" right behind it would be read as one escape.
    std::string bytes;
    const char* encoding;
    // A fault costs only its own bytes: in "a", C4, "z", FF the "z" is kept. In the forms past
    // U+10FFFF each of the six bytes gives its own U+FFFD.
    std::string text;
  } cases[] = {
      {"latin-1", "A\xf1o \xa3 \xbd", "ISO-8859-1", "Año £ ½"},
      {"latin-2", "\xb9koda", "iso-8859-2", "škoda"},
      {"windows-1252 quotes", "\x93q\x94 \x80", "windows-1252", "“q” €"},
      {"windows-1252 gap", "a\x81z", "WINDOWS-1252", "a\xEF\xBF\xBDz"},
      {"utf-16 le", std::string("K\0\x0d\x01", 4), "UTF-16LE", "Kč"},
      {"utf-16 unpaired surrogate",
       std::string("\x00\xd8"
                   "a\0",
                   4),
       "UTF-16LE",
       "\xEF\xBF\xBD"
       "a"},
      {"utf-16 cut in half", std::string("a\0b", 3), "UTF-16LE", "a\xEF\xBF\xBD"},
      {"utf-8 faults", "a\xc4z\xff", "UTF-8", "a\xEF\xBF\xBDz\xEF\xBF\xBD"},
      {"utf-8 forms past U+10FFFF", "\xf4\x90\x80\x80\xf8\x88", "utf8",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"empty", "", "ISO-8859-2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeText(c.bytes, c.encoding), c.text);
  }
}

TEST(DecodeText, TextOfThreeBytesForEachByteComesOutWhole) {
  // Each byte becomes three.
  const std::string euros(5000, '\x80');
  // 5000 bytes of input make 15000 of output, so a buffer sized by the input would not hold them.
  std::string expected;
  for (int i = 0; i < 5000; ++i) expected += "€";
  EXPECT_EQ(DecodeText(euros, "WINDOWS-1250"), expected);
}

TEST(DecodeText, KnowsNothingOfNamesTheConverterLacks) {
  // An unknown name gives nullopt, unlike empty input in a known encoding, which gives an empty
  // string.
  EXPECT_EQ(DecodeText("abc", "x-no-such-charset"), std::nullopt);
  EXPECT_FALSE(TTextDecoder::Open("x-no-such-charset"));
  EXPECT_TRUE(TTextDecoder::Open("windows-1250"));
}

// Long texts cross the words the decoding copies at once and the pieces it hands on.
TEST(DecodeText, LongTextsComeOutWhole) {
  struct Case {
    const char* name;
    const char* encoding;
    std::string unit;  // in the encoding
    std::string utf8;  // the same in UTF-8
  } cases[] = {
      {"single-byte", "WINDOWS-1250", "P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2. ",
       "Příliš žluťoučký kůň. "},
      {"two bytes a character", "UTF-16LE",
       std::string("\x0d\x01"
                   "a\0",
                   4),
       "ča"},
      {"shift states", "ISO-2022-JP", "\x1b$BF|K\\\x1b(B ", "日本 "},
  };
  // The units of 22 and 11 bytes are no multiples of eight, so their characters fall at changing
  // offsets within a word. The ISO-2022-JP unit switches character set and back by escape
  // sequences, a state that has to last from one piece to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes, expected;
    for (int i = 0; i < 40000; ++i) {
      bytes += c.unit;
      expected += c.utf8;
    }
    EXPECT_EQ(DecodeText(bytes, c.encoding), expected);
  }
}

// The result is the size in bytes of one code unit. The number in the name is needed: "UTF" alone
// gives 1, as do an empty name and any single-byte encoding here.
TEST(CodeUnitOf, WideEncodingsByTheStartOfTheirNamesInAnyCase) {
  const struct {
    const char* name;
    std::size_t unit;
  } cases[] = {
      {"UTF-32", 4},   {"utf32be", 4},      {"UCS-4LE", 4}, {"ucs4", 4}, {"UTF-16", 2},
      {"utf-16le", 2}, {"UTF16BE", 2},      {"ucs-2", 2},   {"UCS2", 2}, {"unicode", 2},
      {"UTF-8", 1},    {"WINDOWS-1250", 1}, {"UTF", 1},     {"", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CodeUnitOf(c.name), c.unit) << c.name;
}
