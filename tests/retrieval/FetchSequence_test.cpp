/*
 * Drives FetchWorkingFile through whole fetches: a source is requested, its answer is checked and
 * written to a working file, and a copy is kept in a cache folder to serve when the source
 * refuses, cannot be reached or was asked too recently. The PoliteFetch tests share a server, a
 * folder and a cursor, and create each situation by changing what the server serves between two
 * fetches. Results are then read from the working file, the note, the kept answer, the server's
 * request count, or the exception and the cursor.
 */
#include "retrieval/FetchSequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "retrieval/CurlLibrary.h"
#include "retrieval/FetchTexts.h"
#include "retrieval/SourceCache.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

using ::testing::HasSubstr;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using namespace std::chrono;

namespace {

// Holds only the latest state, so after a fetch it tells how the action left the cursor.
class RecordingCursor : public TBusyCursor {
 public:
  void Hourglass() override { hourglass = true; }
  void Default() override { hourglass = false; }
  bool hourglass = false;
};

// Claims a 200 but writes nothing, which leads to the error for a file that was not stored.
TDownloadResult ReportsSuccessWithoutAFile(const std::string&, const std::string&,
                                           const TRequestHeaders&) {
  TDownloadResult result;
  result.ok = true;
  result.status = 200;
  return result;
}
// Ends the download from inside, as a cancel does, without any network or timing.
TDownloadResult Cancelled(const std::string&, const std::string&, const TRequestHeaders&) {
  throw EActionCancelled("stopped");
}

const std::string kFeed = "<rss><channel><title>Rates</title></channel></rss>";
// Has the same length as kFeed, so only a comparison of contents tells the two apart.
const std::string kNewerFeed = "<rss><channel><title>Newer</title></channel></rss>";
const std::string kRateLimited =
    "<!DOCTYPE html>\n<html><head><title>Rate Limited</title></head><body>Slow down</body></html>";

// Whole seconds match the resolution of HTTP dates, so a time written by HttpDateText can be
// compared exactly after it is parsed.
TSysSeconds Now() { return floor<seconds>(system_clock::now()); }

// "Wed, 11 Mar 2026 15:00:00 GMT"
std::string HttpDateText(TSysSeconds time) {
  const time_t t = static_cast<time_t>(time.time_since_epoch().count());
  tm utc{};
  gmtime_r(&t, &utc);
  char text[64];
  // HTTP dates need English day and month names. strftime gives them in the C locale, which a
  // program has until it calls setlocale.
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

// "/a-case-name" for the case "a case name".
std::string UrlPath(std::string name) {
  std::replace(name.begin(), name.end(), ' ', '-');
  return "/" + name;
}

std::string Gzip(const std::string& text) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
  // wrapper.
  deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // compressBound reckons with the smaller zlib wrapper, so 32 bytes are added for the gzip one.
  // With room for the whole output, a single deflate call with Z_FINISH is enough, and the string
  // is then cut to total_out.
  std::string out(compressBound(static_cast<uLong>(text.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// A feed source of the loopback server, kept in the test's cache folder.
class PoliteFetch : public ::testing::Test {
 protected:
  // With the default interval of zero, repeated fetches in a test are free to reach the server.
  // The title and the expected text reappear in the notes and errors that the tests compare.
  TSource Feed(const std::string& path, seconds minInterval = seconds(0)) const {
    TSource source;
    source.url = server.Url(path);
    source.title = "Feed";
    source.accept = kFeedAccept;
    source.expected = "a feed";
    source.minInterval = minInterval;
    source.cacheFolder = SourceCacheFolder(dir.Folder());
    return source;
  }
  TFetchedFile Fetch(const TSource& source) {
    return FetchWorkingFile(source, dir.Folder(), "local.xml", TMarkup::Xml, cursor);
  }
  // Reads the entry from the cache folder itself, so a test can tell what was stored apart from
  // what was written to local.xml.
  std::optional<TCachedAnswer> Kept(const TSource& source) const {
    return LoadCachedAnswer(source.cacheFolder, source.url);
  }
  // Fetches `source`, expecting the action to end with `message`.
  void ExpectRefusal(const TSource& source, const std::string& message) {
    // StrEq compares the whole message, so any change to the wording of an error shows up here.
    // The cursor must be back to its default once the exception has left the action.
    EXPECT_THAT([&] { Fetch(source); }, ThrowsMessage<EActionError>(StrEq(message)));
    EXPECT_FALSE(cursor.hourglass);
  }

  // GoogleTest builds a new fixture for each test, so kept answers, served paths and request
  // counts do not carry over between tests. They do carry over between the cases looped over
  // inside one test.
  LoopbackServer server;
  TempDir dir;
  RecordingCursor cursor;
};

}  // namespace

TEST(FetchSequence, HandsBackThePathWithTheHourglassShowing) {
  LoopbackServer server;
  server.Serve("/calendar.asp", "<html/>");
  TempDir dir;
  RecordingCursor cursor;
  TSource source;
  source.url = server.Url("/calendar.asp");
  const TFetchedFile fetched =
      FetchWorkingFile(source, dir.Folder(), "calendar.html", TMarkup::Html, cursor);
  EXPECT_EQ(fetched.path, dir.Folder() + "calendar.html");
  EXPECT_EQ(fetched.note, "");
  EXPECT_EQ(dir.Read("calendar.html"), "<html/>");
  // Success leaves the hourglass on, and turning it off is up to the caller. Only the error and
  // cancel paths restore the default cursor themselves.
  EXPECT_TRUE(cursor.hourglass);
}

TEST(FetchSequence, EndsTheActionWithTheDefaultCursorOnEitherError) {
  TempDir dir;
  dir.Write("local.xml", "stale");
  TSource source;
  {
    RecordingCursor cursor;
    // A URL without a host fails before any connection is made, so this needs no server.
    source.url = "http://";
    EXPECT_THAT([&] { FetchWorkingFile(source, dir.Folder(), "local.xml", TMarkup::Xml, cursor); },
                ThrowsMessage<EActionError>(StrEq("Chyba připojení!!")));
    EXPECT_FALSE(cursor.hourglass);
    EXPECT_EQ(dir.Read("local.xml"), "stale");
  }
  {
    RecordingCursor cursor;
    source.url = "http://x/";
    EXPECT_THAT(
        [&] {
          // The host is never contacted, because the last argument replaces the download. The name
          // new.xml is not in the folder yet, so no earlier file can pass for the result.
          FetchWorkingFile(source, dir.Folder(), "new.xml", TMarkup::Xml, cursor,
                           ReportsSuccessWithoutAFile);
        },
        ThrowsMessage<EActionError>(StrEq("Soubor chybně uložen!")));
    EXPECT_FALSE(cursor.hourglass);
  }
}

TEST(FetchSequence, LetsACancelledDownloadEndTheActionWithTheDefaultCursor) {
  TempDir dir;
  dir.Write("local.xml", "stale");
  RecordingCursor cursor;
  TSource source;
  source.url = "http://x/";
  // The cancel has to come out under its own type, not turned into an EActionError, so that a
  // caller can tell it from a failure.
  EXPECT_THROW(FetchWorkingFile(source, dir.Folder(), "local.xml", TMarkup::Xml, cursor, Cancelled),
               EActionCancelled);
  EXPECT_FALSE(cursor.hourglass);
  EXPECT_EQ(dir.Read("local.xml"), "stale");
}

TEST(FetchSequence, LeavesTheWorkingFileInUtf8) {
  LoopbackServer server;
  // "Kč" in ISO-8859-2, named only by the server.
  server.Serve("/rates.xml", "<rss>K\xe8</rss>", 200, "text/xml; charset=iso-8859-2");
  server.Serve("/utf8.xml", "<rss>K\xc4\x8d</rss>", 200, "text/xml");
  TempDir dir;
  RecordingCursor cursor;
  for (const char* path : {"/rates.xml", "/utf8.xml"}) {
    SCOPED_TRACE(path);
    TSource source;
    source.url = server.Url(path);
    FetchWorkingFile(source, dir.Folder(), "local.xml", TMarkup::Xml, cursor);
    // Byte E8 is U+010D in ISO-8859-2, which UTF-8 writes as C4 8D. The second answer names no
    // charset and already holds those two bytes, so it must pass through unchanged instead of
    // being converted twice.
    EXPECT_EQ(dir.Read("local.xml"), "<rss>K\xc4\x8d</rss>");
  }
}

TEST_F(PoliteFetch, EveryRequestNamesTheProgramWhatItTakesAndTheCompressionsItUndoes) {
  server.Serve("/feed.xml", kFeed, 200, "application/rss+xml");
  Fetch(Feed("/feed.xml"));
  ASSERT_EQ(server.Received().size(), 1u);
  const LoopbackServer::TRequest request = server.Received().front();
  EXPECT_EQ(request.Header("user-agent"), "Dravelt/1.0.0 (+mailto:info@dravelt.cz)");
  EXPECT_EQ(request.Header("user-agent"), UserAgent());
  EXPECT_EQ(request.Header("accept"),
            "application/rss+xml, application/atom+xml, application/xml;q=0.9, text/xml;q=0.8, "
            "*/*;q=0.5");
  ASSERT_NE(CurlLibrary(), nullptr);
  // Brotli is an optional part of libcurl, so the expected header follows the library in use: a
  // request may offer only the encodings that library can undo.
  const bool brotli = CurlLibrary()->version_info(CURLVERSION_NOW)->features & CURL_VERSION_BROTLI;
  EXPECT_EQ(request.Header("accept-encoding"), brotli ? "gzip, deflate, br" : "gzip, deflate");
  // Nothing is kept yet, so there is no validator to send; an absent header reads as an empty
  // string.
  EXPECT_EQ(request.Header("if-none-match"), "");
  EXPECT_EQ(request.Header("if-modified-since"), "");
}

TEST_F(PoliteFetch, ACompressedAnswerIsStoredUndone) {
  server.ServeEncoded("/feed.xml", Gzip(kFeed), "gzip", "application/rss+xml");
  Fetch(Feed("/feed.xml"));
  EXPECT_EQ(dir.Read("local.xml"), kFeed);
  // The copy is kept uncompressed as well, so serving it later needs no decoding.
  EXPECT_EQ(Kept(Feed("/feed.xml"))->body, kFeed);
}

TEST_F(PoliteFetch, TheNextRequestIsConditionalAndA304ServesTheKeptCopyUnchanged) {
  const struct {
    const char* name;
    const char* validator;
    const char* value;
  } cases[] = {
      {"etag", "ETag", "\"rates-2026-03-11\""},
      {"last modified", "Last-Modified", "Wed, 11 Mar 2026 15:00:00 GMT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own path, such as /last-modified.xml, and with it its own cache entry and
    // request count.
    const std::string path = UrlPath(c.name) + ".xml";
    server.Serve(path, kFeed, 200, "text/xml; charset=utf-8");
    server.SetHeader(path, c.validator, c.value);
    const TSource source = Feed(path);
    Fetch(source);
    const TCachedAnswer first = *Kept(source);
    // Replaces the working file, so that finding the feed there afterwards proves it was written
    // again from the kept copy.
    dir.Write("local.xml", "left by another action");

    const TFetchedFile second = Fetch(source);

    const std::vector<LoopbackServer::TRequest> requests = server.Received();
    const LoopbackServer::TRequest& conditional = requests.back();
    // Only the validator the server gave may come back, and the other header stays empty.
    // Comparing through std::string compares the text, not the pointers.
    EXPECT_EQ(conditional.Header("if-none-match"),
              c.validator == std::string("ETag") ? c.value : "");
    EXPECT_EQ(conditional.Header("if-modified-since"),
              c.validator == std::string("Last-Modified") ? c.value : "");
    // The second fetch did ask the server. Since the source confirmed the copy, the note stays
    // empty, unlike when a copy serves without confirmation.
    EXPECT_EQ(server.Count(path), 2);
    EXPECT_EQ(dir.Read("local.xml"), kFeed) << "the kept copy, as if it had just arrived";
    EXPECT_EQ(second.note, "");
    const TCachedAnswer after = *Kept(source);
    EXPECT_EQ(after.body, first.body);
    EXPECT_EQ(after.contentType, "text/xml; charset=utf-8");
    // Not strictly later, because both fetches can fall within the same second.
    EXPECT_GE(after.arrived, first.arrived);
  }
}

TEST_F(PoliteFetch, ATooManyRequestsAnswerStopsEveryRequestUntilItsRetryAfter) {
  // Two hours lie within the longest wait of 24 hours, so this date is taken as it stands, whereas
  // the one in 2099 is cut to a day from now. An answer without the header counts as 60 seconds.
  const TSysSeconds inTwoHours = floor<minutes>(Now()) + hours(2);
  const struct {
    const char* name;
    int status;
    std::string retryAfter;           // empty: none sent
    seconds wait;                     // from the answer, when no date is given
    std::optional<TSysSeconds> date;  // the time a date names
    const char* reason;
  } cases[] = {
      {"seconds", 429, "120", seconds(120), std::nullopt, "too many requests"},
      {"http date", 429, HttpDateText(inTwoHours), seconds(0), inTwoHours, "too many requests"},
      {"none", 429, "", seconds(60), std::nullopt, "too many requests"},
      {"a date past a day", 429, "Wed, 11 Mar 2099 15:00:00 GMT", hours(24), std::nullopt,
       "too many requests"},
      {"service unavailable", 503, "300", seconds(300), std::nullopt, "service unavailable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last path segment is the same in every case because the message names the file, while
    // the folder in front, such as /http-date, keeps the cache entries apart.
    const std::string path = UrlPath(c.name) + "/ff_calendar_thisweek.xml";
    server.Serve(path, kRateLimited, c.status);
    if (!c.retryAfter.empty()) server.SetHeader(path, "Retry-After", c.retryAfter);
    const TSource source = Feed(path);
    // The moment the answer is dated lies between these two clock readings. If they are 10:00:00
    // and 10:00:01, a wait of 120 seconds must end between 10:02:00 and 10:02:01. A date names a
    // fixed time and is compared exactly.
    const TSysSeconds before = Now();
    EXPECT_THROW(Fetch(source), EActionError);
    const TSysSeconds after = Now();
    const TCachedAnswer kept = *Kept(source);
    // A refusal is stored even when there is no copy: the entry then carries the waiting time and
    // no body.
    EXPECT_FALSE(kept.hasBody);
    if (c.date) {
      EXPECT_EQ(kept.retryUntil, *c.date);
    } else {
      EXPECT_GE(kept.retryUntil, before + c.wait);
      EXPECT_LE(kept.retryUntil, after + c.wait);
    }
    const std::string message = "ff_calendar_thisweek.xml at " + UrlHost(source.url) +
                                " refuses requests until " + ClockText(kept.retryUntil, Now()) +
                                " (" + c.reason + ").";
    // Both repeats are answered from the stored entry, which is why the server still counts one
    // request.
    for (int again = 0; again < 2; ++again) ExpectRefusal(source, message);
    EXPECT_EQ(server.Count(path), 1) << "no request until then";
  }
}

TEST_F(PoliteFetch, WhileASourceRefusesTheKeptCopyServesWithANote) {
  server.Serve("/feed.xml", kFeed, 200, "application/xml");
  const TSource source = Feed("/feed.xml");
  Fetch(source);
  const TSysSeconds fetchedAt = Kept(source)->arrived;
  server.Serve("/feed.xml", kRateLimited, 429);
  // Taken before the refusal is fetched, so the stored end of the wait can only be equal or later.
  const TSysSeconds until = floor<seconds>(system_clock::now()) + hours(1);
  server.SetHeader("/feed.xml", "Retry-After", "3600");
  dir.Write("local.xml", "left by another action");

  for (int again = 0; again < 2; ++again) {
    const TFetchedFile served = Fetch(source);
    EXPECT_EQ(dir.Read("local.xml"), kFeed);
    // The text is matched in two parts because the time between them depends on the second in
    // which the refusal arrived.
    EXPECT_THAT(served.note, HasSubstr("Feed as fetched at " + ClockText(fetchedAt, Now()) +
                                       "; the source refuses requests until "));
    EXPECT_THAT(served.note, HasSubstr(" (too many requests)."));
    EXPECT_TRUE(cursor.hourglass);
  }
  // One request brought the feed and one met the 429. The second round of the loop was served
  // without asking.
  EXPECT_EQ(server.Count("/feed.xml"), 2);
  EXPECT_GE(Kept(source)->retryUntil, until);
  EXPECT_EQ(Kept(source)->body, kFeed) << "the copy is kept";
}

TEST_F(PoliteFetch, AWebPageWhereADocumentIsDueIsRefusedBeforeAnyReaderRuns) {
  const struct {
    const char* name;
    std::string body;
    std::string contentType;
    bool takenAsPage;  // the action reads this page format
    bool refused;
  } cases[] = {
      {"doctype", kRateLimited, "text/html", false, true},
      {"html element", "<html><body>Checking your browser</body></html>", "application/xml", false,
       true},
      {"text/html answer", "Just a moment...", "text/html; charset=utf-8", false, true},
      {"feed sent as text/html", kFeed, "text/html", false, false},
      {"declared feed sent as text/html", "<?xml version=\"1.0\"?>" + kFeed, "text/html", false,
       false},
      {"a page the action reads", kRateLimited, "text/html", true, false},
  };
  // Either sign of a page is enough: an html element refuses an answer labelled application/xml,
  // and the text/html label refuses plain text. A body that is a feed is accepted in spite of that
  // label, with or without an XML declaration.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Serve("/feed.xml", c.body, 200, c.contentType);
    dir.Write("local.xml", "earlier");
    TSource source = Feed("/feed.xml");
    // Without a cache folder no case can be served from an earlier one, so a refusal has to
    // surface as an error instead of a note.
    source.cacheFolder.clear();
    // A source whose reader recognises the page as its own format takes it as a normal answer.
    if (c.takenAsPage) source.readsPage = [](std::string_view) { return true; };
    if (c.refused) {
      ExpectRefusal(source, "127.0.0.1:" + std::to_string(server.Port()) +
                                " sent a web page instead of a feed");
    } else {
      EXPECT_EQ(Fetch(source).note, "");
      EXPECT_EQ(dir.Read("local.xml"), c.body);
    }
  }
}

TEST_F(PoliteFetch, AnErrorStatusIsToldWithItsReason) {
  const struct {
    int status;
    const char* text;
  } cases[] = {{404, "404 Not Found"},
               {403, "403 Forbidden"},
               {500, "500 Internal Server Error"},
               {599, "599"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    server.Serve("/x.xml", "no", c.status, "text/plain");
    // No good answer was ever kept for this path, so the status ends the action with an error. 599
    // has no standard reason phrase and is shown as the bare number.
    ExpectRefusal(Feed("/x.xml"),
                  "The server answered " + std::string(c.text) + " for " + server.Url("/x.xml"));
  }
}

TEST_F(PoliteFetch, ARefusalOrAWebPageWithAKeptCopyShowsTheCopyWithTheReason) {
  server.Serve("/feed.xml", kFeed, 200, "application/xml");
  const TSource source = Feed("/feed.xml");
  Fetch(source);
  // Taken before the failures, because both notes must go on naming the time of the one good
  // fetch.
  const std::string at = ClockText(Kept(source)->arrived, Now());
  const struct {
    const char* name;
    int status;
    std::string body;
    std::string note;
  } cases[] = {
      {"not found", 404, "gone",
       "The server answered 404 Not Found for " + source.url + "; Feed as fetched at " + at + "."},
      {"web page", 200, kRateLimited,
       UrlHost(source.url) + " sent a web page instead of a feed; Feed as fetched at " + at + "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both answers are labelled text/html, yet the 404 is reported by its status: that reason
    // comes before the check for a web page.
    server.Serve("/feed.xml", c.body, c.status, "text/html");
    const TFetchedFile served = Fetch(source);
    EXPECT_EQ(served.note, c.note);
    EXPECT_EQ(dir.Read("local.xml"), kFeed);
    EXPECT_EQ(Kept(source)->body, kFeed);
  }
}

TEST_F(PoliteFetch, ADamagedKeptCopyIsNeverShownAndTheNextAnswerReplacesIt) {
  const TSource source = Feed("/feed.xml");
  server.Serve("/feed.xml", kFeed, 200, "application/xml");
  server.SetHeader("/feed.xml", "ETag", "\"1\"");
  const struct {
    const char* name;
    std::function<std::string(const std::string&)> damage;
  } cases[] = {
      {"cut short", [](const std::string& e) { return e.substr(0, e.size() - 5); }},
      {"a changed byte",
       [](const std::string& e) {
         std::string d = e;
         // Flips one bit and keeps the size, so a check of the length alone would not notice this
         // damage.
         d[d.size() - 3] ^= 1;
         return d;
       }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"not an entry", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n", 8); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each round with a sound entry. In later rounds this fetch replaces the newer feed
    // kept by the round before.
    Fetch(source);
    const std::filesystem::path entry =
        std::filesystem::directory_iterator(source.cacheFolder)->path();
    WriteFileBytes(entry, c.damage(ReadFileBytes(entry)));
    server.Serve("/feed.xml", kNewerFeed, 200, "application/xml");
    server.SetHeader("/feed.xml", "ETag", "\"2\"");
    Fetch(source);

    // A damaged entry counts as absent. Sending its validator could bring a 304, which has no
    // body, and there would be nothing to show.
    EXPECT_EQ(server.Received().back().Header("if-none-match"), "") << "no copy to ask about";
    EXPECT_EQ(dir.Read("local.xml"), kNewerFeed);
    ASSERT_TRUE(Kept(source));
    EXPECT_EQ(Kept(source)->body, kNewerFeed);
    EXPECT_EQ(Kept(source)->etag, "\"2\"");
    // Puts the first feed and its tag back, so the next round's opening fetch gets a full answer
    // rather than a 304.
    server.Serve("/feed.xml", kFeed, 200, "application/xml");
    server.SetHeader("/feed.xml", "ETag", "\"1\"");
  }
}

TEST_F(PoliteFetch, WithinItsMinimumIntervalASourceIsNotAskedAgain) {
  server.Serve("/calendar.xml", kFeed, 200, "application/xml");
  const TSource source = Feed("/calendar.xml", minutes(5));
  EXPECT_EQ(Fetch(source).note, "");
  // With a different feed on the server, an unwanted request would show in the working file as
  // well as in the count.
  server.Serve("/calendar.xml", kNewerFeed, 200, "application/xml");
  dir.Write("local.xml", "left by another action");

  TSource calendar = source;
  // The kept copy is found by folder and URL, so a renamed source still gets it, and the note uses
  // the title of the source passed in now.
  calendar.title = "Calendar";
  const TFetchedFile served = Fetch(calendar);

  EXPECT_EQ(server.Count("/calendar.xml"), 1);
  EXPECT_EQ(dir.Read("local.xml"), kFeed);
  EXPECT_EQ(served.note, "Calendar as fetched at " + ClockText(Kept(source)->arrived, Now()) +
                             "; the source asks for at most one request per 5 minutes.");
  TSource noInterval = source;
  // The interval is taken from the source being fetched, not from the kept entry, so the same copy
  // no longer holds back a request.
  noInterval.minInterval = seconds(0);
  Fetch(noInterval);
  EXPECT_EQ(server.Count("/calendar.xml"), 2) << "without one it is asked every time";
  EXPECT_EQ(dir.Read("local.xml"), kNewerFeed);
}

TEST_F(PoliteFetch, OfflineTheKeptCopyServesWithItsTime) {
  // A server of its own, which can be destroyed during the test; the fixture's server stays up.
  auto site = std::make_unique<LoopbackServer>();
  site->Serve("/feed.xml", kFeed, 200, "application/xml");
  TSource source = Feed("/feed.xml");
  source.url = site->Url("/feed.xml");
  Fetch(source);
  const std::string at = ClockText(Kept(source)->arrived, Now());
  // Nothing listens on the port any more, so the next connection is refused.
  site.reset();
  dir.Write("local.xml", "left by another action");

  const TFetchedFile served = Fetch(source);

  EXPECT_EQ(served.note, "offline: as fetched at " + at);
  EXPECT_EQ(dir.Read("local.xml"), kFeed);
  TSource uncached = source;
  // Without a cache folder there is no copy to fall back on, and the same failure ends the action
  // with the connection error.
  uncached.cacheFolder.clear();
  ExpectRefusal(uncached, "Chyba připojení!!");
}
