/*
 * Runs the conversion of a downloaded working file to UTF-8 on real files in a fresh folder.
 * ConvertWorkingFile picks the source encoding from the bytes, the HTTP content type and the kind
 * of markup, and rewrites the file in place only when its bytes have to change. The large table
 * goes through Utf8Of, which writes, converts and reads back one document; the later tests look at
 * the file itself: its modification time, its length and what a failed read or write leaves
 * behind. TFileSizeLimit brings about such a failed write by lowering a limit of the whole
 * process.
 */
#include "text/DocumentEncoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "retrieval/FetchSequence.h"
#include "tests/support/TempDir.h"

namespace {

// "Kč" as UTF-8, and in the encodings the cases write it in.
const std::string kKc = "K\xc4\x8d";
// The byte E8 is č in ISO-8859-2 but è in windows-1252, so a mix-up of those two shows in the
// text.
const std::string kKcLatin2 = "K\xe8";

// One document and what the server said of it; an empty contentType means that it said nothing.
// The markup matters for equal names: ISO-8859-1 in a page is read as windows-1252, where byte 96
// is a dash, while in a feed it stays Latin-1.
struct Case {
  const char* name;
  std::string bytes;
  std::string contentType;
  TMarkup markup;
  std::string text;  // the document in UTF-8
};

// The working file after the conversion step.
std::string Utf8Of(const Case& c) {
  // The folder lives only for this call, so no case sees the file of another.
  TempDir dir;
  dir.Write("local.xml", c.bytes);
  ConvertWorkingFile(dir.File("local.xml").string(), c.contentType, c.markup);
  return dir.Read("local.xml");
}

}  // namespace

// The cases fix the order in which the sources are asked: a byte order mark, then the HTTP
// charset, then the XML declaration, then, for a page, a meta element. A name that the converter
// does not know is passed over as if absent. With no usable name, bytes that are valid UTF-8 stay
// and others are read as windows-1250.
TEST(DocumentEncoding, TheFirstNamedEncodingTheConverterKnowsDecides) {
  // The conversion changes the encoding of the text and not its wording, so the converted document
  // still names ISO-8859-2.
  const std::string declared = "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a>";
  // The UTF-16 texts hold zero bytes and are given with their lengths: a mark of 2 bytes and five
  // characters of 2 make 12. The last character, č, is U+010D, so 0D 01 in little endian and 01 0D
  // in big endian. A UTF-16 mark is dropped in the result, a UTF-8 mark is kept.
  const Case cases[] = {
      {"utf-8 byte order mark", "\xEF\xBB\xBF<a>" + kKc, "text/xml; charset=windows-1250",
       TMarkup::Xml, "\xEF\xBB\xBF<a>" + kKc},
      {"utf-16 le byte order mark", std::string("\xFF\xFE<\0a\0>\0K\0\x0d\x01", 12), "",
       TMarkup::Xml, "<a>" + kKc},
      {"utf-16 be byte order mark", std::string("\xFE\xFF\0<\0a\0>\0K\x01\x0d", 12), "",
       TMarkup::Html, "<a>" + kKc},
      {"utf-16 le declaration without a mark", std::string("<\0?\0x\0m\0l\0 \0?\0>\0\x0d\x01", 18),
       "", TMarkup::Xml, "<?xml ?>č"},
      {"http charset", "<a>" + kKcLatin2, "text/xml; charset=ISO-8859-2", TMarkup::Xml,
       "<a>" + kKc},
      {"quoted http charset in capitals", "<a>" + kKcLatin2,
       "text/xml;CHARSET=\"iso-8859-2\" ; q=1", TMarkup::Xml, "<a>" + kKc},
      {"http charset wins over the declaration",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>" + kKcLatin2,
       "application/rss+xml; charset=iso-8859-2", TMarkup::Xml,
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>" + kKc},
      {"declaration", declared + kKcLatin2, "application/xml", TMarkup::Xml, declared + kKc},
      {"declaration in single quotes", "<?xml version='1.0' encoding='iso-8859-2' ?>" + kKcLatin2,
       "", TMarkup::Xml, "<?xml version='1.0' encoding='iso-8859-2' ?>" + kKc},
      {"unknown http charset falls back to the declaration", declared + kKcLatin2,
       "text/xml; charset=x-unheard-of", TMarkup::Xml, declared + kKc},
      {"http utf-8 is taken at its word", declared + kKcLatin2, "text/xml; charset=utf-8",
       TMarkup::Xml, declared + kKcLatin2},
      {"a converter suffix is no name", "<?xml version=\"1.0\" encoding=\"UTF-8//IGNORE\"?>\xe8",
       "", TMarkup::Xml, "<?xml version=\"1.0\" encoding=\"UTF-8//IGNORE\"?>č"},
      {"declared utf-16 in ascii bytes is utf-8",
       "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>" + kKc, "", TMarkup::Xml,
       "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>" + kKc},
      {"a declaration later in the document is no declaration",
       "<a/><?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\xe8", "", TMarkup::Xml,
       "<a/><?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>č"},
      {"undeclared non-utf-8 is windows-1250", "<a>P\xf8\xedklad</a>", "text/xml", TMarkup::Xml,
       "<a>Příklad</a>"},
      {"unknown declaration is as none", "<?xml version=\"1.0\" encoding=\"bogus\"?>\x9a", "",
       TMarkup::Xml, "<?xml version=\"1.0\" encoding=\"bogus\"?>š"},
      {"meta charset", "<html><head><meta charset=\"iso-8859-2\"></head>" + kKcLatin2, "",
       TMarkup::Html, "<html><head><meta charset=\"iso-8859-2\"></head>" + kKc},
      {"meta http-equiv",
       "<META HTTP-EQUIV=Content-Type CONTENT='text/html; charset=iso-8859-2'>" + kKcLatin2, "",
       TMarkup::Html,
       "<META HTTP-EQUIV=Content-Type CONTENT='text/html; charset=iso-8859-2'>" + kKc},
      {"meta inside a comment", "<!-- <meta charset=iso-8859-2> -->\xe8", "", TMarkup::Html,
       "<!-- <meta charset=iso-8859-2> -->č"},
      {"meta beyond the first 1024 bytes", std::string(1100, ' ') + "<meta charset=iso-8859-2>\xe8",
       "", TMarkup::Html, std::string(1100, ' ') + "<meta charset=iso-8859-2>č"},
      {"latin-1 of a page is windows-1252", "<meta charset=\"ISO-8859-1\">\x96", "", TMarkup::Html,
       "<meta charset=\"ISO-8859-1\">–"},
      {"latin-1 of a feed is latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>A\xf1o", "",
       TMarkup::Xml, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>Año"},
      {"an xml declaration names the encoding where a page may come",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\xe8", "", TMarkup::Html,
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?>è"},
      {"a meta charset after a declaration without an encoding",
       "<?xml version=\"1.0\"?><meta charset=\"windows-1252\">\xe8", "", TMarkup::Html,
       "<?xml version=\"1.0\"?><meta charset=\"windows-1252\">è"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8Of(c), c.text);
  }
}

// Crosses three content types with five texts. Equal bytes alone would not tell an untouched file
// from one rewritten with the same contents, so the modification time is compared too.
TEST(DocumentEncoding, Utf8IsLeftAsItIs) {
  TempDir dir;
  const std::string path = dir.File("local.xml").string();
  for (const char* contentType : {"", "text/xml; charset=UTF-8", "text/xml; charset=bogus"}) {
    for (const std::string& bytes :
         {std::string("<rss>Kč</rss>"), std::string("\xEF\xBB\xBF<rss>Kč</rss>"),
          std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><rss>Kč</rss>"),
          std::string("<?xml version=\"1.0\"?><rss>&#8211;</rss>"), std::string()}) {
      SCOPED_TRACE(std::string(contentType) + " / " + bytes);
      dir.Write("local.xml", bytes);
      // Taken after the test's own write, so that only a write by the conversion can change it.
      const auto before = std::filesystem::last_write_time(path);
      ConvertWorkingFile(path, contentType, TMarkup::Xml);
      EXPECT_EQ(std::filesystem::last_write_time(path), before) << "not written again";
      EXPECT_EQ(dir.Read("local.xml"), bytes);
    }
  }
}

// The parameter name is matched in any letter case and at any place after the type; blanks around
// "=" and the quotes are not part of the value. No charset, or one without a value, gives an empty
// string.
TEST(DocumentEncoding, CharsetOfAContentType) {
  struct {
    const char* contentType;
    const char* charset;
  } cases[] = {
      {"text/html; charset=windows-1250", "windows-1250"},
      {"text/html;charset=\"utf-8\"", "utf-8"},
      {"text/html; Charset = latin2 ; x=y", "latin2"},
      {"text/html; format=flowed; charset=koi8-r", "koi8-r"},
      {"text/html", ""},
      {"", ""},
      {"text/html; charset", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharsetOf(c.contentType), c.charset) << c.contentType;
  }
}

TEST(ConvertWorkingFile, RewritesOnlyAFileInAnotherEncoding) {
  TempDir dir;
  dir.Write("data.html", "<meta charset=windows-1250><td>\x9a</td>");
  ConvertWorkingFile(dir.File("data.html").string(), "text/html", TMarkup::Html);
  EXPECT_EQ(dir.Read("data.html"), "<meta charset=windows-1250><td>š</td>");
  // Shorter in UTF-8 than in UTF-16: the file ends with the text.
  dir.Write("local.xml", std::string("\xFF\xFE<\0r\0/\0>\0", 10));
  ConvertWorkingFile(dir.File("local.xml").string(), "", TMarkup::Xml);
  // The mark and four characters were 10 bytes and the result is 4; bytes left over from the old
  // contents would show here.
  EXPECT_EQ(dir.Read("local.xml"), "<r/>");
  // The second text is not valid UTF-8, because of the lone byte 9A after the 2000 blanks, but it
  // declares utf-8 and is taken at its word. Neither file may be written again.
  for (const std::string& utf8 :
       {std::string("<rss>š</rss>"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>" +
                                         std::string(2000, ' ') + "<rss>\x9a</rss>"}) {
    dir.Write("local.xml", utf8);
    const auto before = std::filesystem::last_write_time(dir.File("local.xml"));
    ConvertWorkingFile(dir.File("local.xml").string(), "", TMarkup::Xml);
    EXPECT_EQ(std::filesystem::last_write_time(dir.File("local.xml")), before);
    EXPECT_EQ(dir.Read("local.xml"), utf8);
  }
}

TEST(ConvertWorkingFile, AFileThatCannotBeReadEndsTheAction) {
  TempDir dir;
  // The name lies in a fresh folder and is never written, so opening it has to fail; the error
  // must carry the full path.
  const std::string path = dir.File("gone.xml").string();
  EXPECT_THAT([&] { ConvertWorkingFile(path, "", TMarkup::Xml); },
              ::testing::ThrowsMessage<EActionError>(::testing::StrEq("Cannot open file " + path)));
}

// Files in this process may grow to `bytes` only, while it lives; a write beyond fails
// with EFBIG instead of ending the process.
class TFileSizeLimit {
 public:
  // The old limit is read first and copied, so that only the soft limit changes: a lowered hard
  // limit could not be raised again by an ordinary process. SIGXFSZ is ignored before the new
  // limit takes hold, since its default action ends the process.
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the steps of the constructor, the limit before the signal, so that no write can meet
  // the low limit with the default action back in force.
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  // A copy would put the old limit and handler back a second time, at the end of its own life.
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit before_{};
  // What std::signal returned: the handler that was in force before.
  void (*previousSignal_)(int);
};

// The downloaded file has 300011 bytes and its UTF-8 form 600011, so a limit of 400000 stops the
// write part of the way.
TEST(ConvertWorkingFile, AWriteThatFailsHalfWayLeavesTheDownloadedFileAsItWas) {
  TempDir dir;
  // "š" is one byte in Windows-1250 and two in UTF-8: the text outgrows the limit that the
  // downloaded file keeps within.
  const std::string downloaded = "<rss>" + std::string(300000, '\x9a') + "</rss>";
  dir.Write("local.xml", downloaded);
  const std::string path = dir.File("local.xml").string();
  {
    // The inner block ends the limit before the file is read back, as the limit holds for every
    // file that the process writes.
    const TFileSizeLimit limit(400000);
    EXPECT_THAT(
        [&] { ConvertWorkingFile(path, "", TMarkup::Xml); },
        ::testing::ThrowsMessage<EActionError>(::testing::StrEq("Cannot create file " + path)));
  }
  EXPECT_EQ(dir.Read("local.xml"), downloaded);
  // Lists the folder, since a temporary file left behind would not show in the contents of
  // local.xml.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(names, ::testing::ElementsAre("local.xml")) << "no temporary file is left";
}
