/*
 * Checks that a stored answer comes back from its file or its text with the same fields and bytes,
 * and that a damaged entry gives none. One sample answer with an awkward body feeds the tests, and
 * a field-by-field comparison judges the result. The damaged entries are mostly made by altering
 * the text of that sample, so each differs from a good one in a single respect.
 */
#include "retrieval/SourceCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDir.h"

using namespace std::chrono;

namespace {

TCachedAnswer Answer() {
  TCachedAnswer a;
  a.url = "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-hist-90d.xml";
  a.hasBody = true;
  // The explicit length keeps the NUL inside the literal and takes in its terminator too: 17
  // characters of tag, CR, LF, NUL, 0xFF and the final NUL make 22. The tail imitates a blank line
  // and a header field, which must still be read as body.
  a.body = std::string("<gesmes:Envelope>\r\n\0\xff", 22) + "\n\nlength: 3\n";
  a.contentType = "text/xml";
  a.etag = "W/\"5f3-1a\"";
  a.lastModified = "Wed, 11 Mar 2026 15:00:00 GMT";
  a.arrived = TSysSeconds(seconds(1773240720));
  return a;
}

void ExpectSame(const TCachedAnswer& a, const TCachedAnswer& b) {
  EXPECT_EQ(a.url, b.url);
  EXPECT_EQ(a.hasBody, b.hasBody);
  EXPECT_EQ(a.body, b.body);
  EXPECT_EQ(a.contentType, b.contentType);
  EXPECT_EQ(a.etag, b.etag);
  EXPECT_EQ(a.lastModified, b.lastModified);
  EXPECT_EQ(a.arrived, b.arrived);
  EXPECT_EQ(a.retryUntil, b.retryUntil);
  EXPECT_EQ(a.retryStatus, b.retryStatus);
}

}  // namespace

TEST(SourceCache, KeepsEachAddressesAnswerApartAndWhole) {
  TempDir dir;
  const std::string folder = SourceCacheFolder(dir.Folder());
  EXPECT_EQ(folder, dir.Folder() + "sources/");
  TCachedAnswer rates = Answer();
  TCachedAnswer refusing;
  refusing.url = "https://nfs.faireconomy.media/ff_calendar_thisweek.xml";
  refusing.retryUntil = TSysSeconds(seconds(1773241260));
  refusing.retryStatus = 429;
  ASSERT_TRUE(SaveCachedAnswer(folder, rates));
  ASSERT_TRUE(SaveCachedAnswer(folder, refusing));

  ExpectSame(*LoadCachedAnswer(folder, rates.url), rates);
  ExpectSame(*LoadCachedAnswer(folder, refusing.url), refusing);
  // A longer address that begins with a stored one must not find its entry.
  EXPECT_FALSE(LoadCachedAnswer(folder, rates.url + "?other"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            2)
      << "one file a source, no temporary file left";
}

TEST(SourceCache, AnEntryThatIsNotWholeIsNone) {
  const std::string entry = CacheEntryText(Answer());
  // Replacing the final "3" with "X" leaves the size as it was, so a length check alone would
  // accept that row. The number in the retry-until row is above 9223372036854775807, the largest
  // signed 64-bit value.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"cut in the body", entry.substr(0, entry.size() - 1)},
      {"cut in the header", entry.substr(0, 40)},
      {"a byte more", entry + "x"},
      {"a changed body byte", entry.substr(0, entry.size() - 2) + "X\n"},
      {"another version", "dravelt-source-cache 2" + entry.substr(entry.find('\n'))},
      {"an unknown field", "dravelt-source-cache 1\nurl: x\ncolour: red\n\n"},
      {"a time that is no number", "dravelt-source-cache 1\nurl: x\narrived: soon\n\n"},
      {"a carriage return in a value", "dravelt-source-cache 1\nurl: x\r\n\n"},
      {"a time past any clock",
       "dravelt-source-cache 1\nurl: x\nretry-until: 9719499099999999260\n\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ParseCacheEntry(c.text));
  }
  // The unaltered text must still parse, or the refusals above would prove nothing.
  ExpectSame(*ParseCacheEntry(entry), Answer());
}

TEST(SourceCache, AHeaderValueKeepsToOneLine) {
  TCachedAnswer a = Answer();
  // Written out as it is, this value would start a second header line giving a length of 0. It is
  // cut at the line break instead, and the body stays whole.
  a.etag = "\"x\"\r\nlength: 0";
  const std::optional<TCachedAnswer> read = ParseCacheEntry(CacheEntryText(a));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->etag, "\"x\"");
  EXPECT_EQ(read->body, a.body);
}
