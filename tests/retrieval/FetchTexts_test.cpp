/*
 * Compares the texts that name a source, an interval, a clock time or a refused request with their
 * exact wording. The current time goes in as an argument, so the time zone is the one outside
 * setting the test has to fix.
 */
#include "retrieval/FetchTexts.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedEnv.h"

using namespace std::chrono;

TEST(FetchTexts, NamesASourceByItsDocumentAndItsHost) {
  const struct {
    // The port belongs to the host, while a user name, query and fragment are dropped. With no
    // file name after the last slash, the host alone is the name.
    const char* url;
    const char* host;
    const char* name;
  } cases[] = {
      {"https://nfs.faireconomy.media/ff_calendar_thisweek.xml", "nfs.faireconomy.media",
       "ff_calendar_thisweek.xml at nfs.faireconomy.media"},
      {"http://127.0.0.1:8642/ec/ect.xml?x=1#top", "127.0.0.1:8642", "ect.xml at 127.0.0.1:8642"},
      {"https://www.ecb.europa.eu/", "www.ecb.europa.eu", "www.ecb.europa.eu"},
      {"https://www.ecb.europa.eu", "www.ecb.europa.eu", "www.ecb.europa.eu"},
      {"http://user@host.example/a/feed", "host.example", "feed at host.example"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(UrlHost(c.url), c.host);
    EXPECT_EQ(SourceName(c.url), c.name);
  }
}

TEST(FetchTexts, SaysIntervalsAsOneRequestPerSaysThem) {
  // An interval reads in the largest unit that divides it evenly, and a count of one is left out:
  // 5400 seconds are 1.5 hours, so they read "90 minutes".
  const struct {
    long long seconds;
    const char* text;
  } cases[] = {{300, "5 minutes"}, {60, "minute"},    {90, "90 seconds"},  {1, "second"},
               {3600, "hour"},     {7200, "2 hours"}, {5400, "90 minutes"}};
  for (const auto& c : cases) EXPECT_EQ(IntervalText(seconds(c.seconds)), c.text) << c.seconds;
}

TEST(FetchTexts, WordsEveryRefusal) {
  // The expected times are in UTC; tzset makes the C library take up the changed TZ.
  const ScopedEnv zone("TZ", "UTC");
  tzset();
  const TSysSeconds now = sys_days(2026y / March / 11) + hours(14) + minutes(32);
  const std::string url = "https://nfs.faireconomy.media/ff_calendar_thisweek.xml";
  EXPECT_EQ(ClockText(now + minutes(9), now), "14:41");
  // Exactly a day earlier the clock shows the same 14:32, so the date has to go with it.
  EXPECT_EQ(ClockText(now - hours(24), now), "2026-03-10 14:32");
  EXPECT_EQ(RefusesUntilText(url, now + minutes(9), RefusalReason(429), now),
            "ff_calendar_thisweek.xml at nfs.faireconomy.media refuses requests until 14:41 (too "
            "many requests).");
  EXPECT_EQ(RefusalReason(503), "service unavailable");
  EXPECT_EQ(HttpRefusalText(404, url),
            "The server answered 404 Not Found for "
            "https://nfs.faireconomy.media/ff_calendar_thisweek.xml");
  EXPECT_EQ(HttpStatusText(451), "451 Unavailable For Legal Reasons");
  // A status without a known phrase gives its bare number.
  EXPECT_EQ(HttpStatusText(499), "499");
  EXPECT_EQ(WebPageText(url, "the calendar data"),
            "nfs.faireconomy.media sent a web page instead of the calendar data");
}
