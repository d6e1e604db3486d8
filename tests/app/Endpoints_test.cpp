#include "app/Endpoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace {

TEST(IsHostAndPort, TakesAHostWithAnOptionalPortAndNothingElse) {
  struct Case {
    const char* name;
    std::string text;
    bool valid;
  } cases[] = {
      {"host name", "calendar.example.com", true},
      {"host name and port", "calendar.example.com:8080", true},
      {"single label", "localhost", true},
      {"hyphens inside labels", "my-site.ex-ample.com", true},
      {"digits in labels", "1st.example.com", true},
      {"capitals", "WWW.Example.COM", true},
      {"IPv4", "127.0.0.1", true},
      {"IPv4 and port", "127.0.0.1:8642", true},
      {"IPv6", "[::1]", true},
      {"IPv6 and port", "[2001:db8::1]:443", true},
      {"highest port", "a.test:65535", true},
      {"longest label", std::string(63, 'a') + ".test", true},
      {"empty", "", false},
      {"blank inside", "a .test", false},
      {"blank around", " a.test", false},
      {"scheme", "http://a.test", false},
      {"path", "a.test/feeds", false},
      {"query", "a.test?x=1", false},
      {"fragment", "a.test#top", false},
      {"user", "user@a.test", false},
      {"backslash", "a.test\\b", false},
      {"percent", "a%2etest", false},
      {"underscore", "a_b.test", false},
      {"empty label", "a..test", false},
      {"trailing dot", "a.test.", false},
      {"leading hyphen", "-a.test", false},
      {"trailing hyphen", "a-.test", false},
      {"label too long", std::string(64, 'a') + ".test", false},
      {"name too long", std::string(250, 'a') + ".test", false},
      {"port zero", "a.test:0", false},
      {"port too high", "a.test:65536", false},
      {"port with sign", "a.test:+80", false},
      {"empty port", "a.test:", false},
      {"two ports", "a.test:80:81", false},
      {"port only", ":80", false},
      {"bad IPv4", "256.1.1.1", false},
      {"short IPv4", "1.2.3", false},
      {"IPv6 without brackets", "::1", false},
      {"bad IPv6", "[::g]", false},
      {"open bracket", "[::1", false},
      {"text after IPv6", "[::1]x", false},
      {"non-ASCII", "přípona.test", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsHostAndPort(c.text), c.valid);
  }
}

TEST(IsSafeUrl, TakesAWholeHttpAddressWithoutUserOrBlanks) {
  struct Case {
    const char* name;
    std::string text;
    bool valid;
  } cases[] = {
      {"https with path", "https://www.ecb.europa.eu/rss/press.html", true},
      {"http with port and query", "http://127.0.0.1:8642/chart/?symbol=FX:EURUSD&a=%20", true},
      {"host alone", "https://www.forexfactory.com", true},
      {"query without path", "http://a.test?x=1", true},
      {"scheme in capitals", "HTTPS://a.test/", true},
      {"IPv6 and port", "http://[::1]:8080/x", true},
      {"empty", "", false},
      {"no scheme", "www.fxstreet.com/rss/news", false},
      {"ftp", "ftp://a.test/x", false},
      {"file", "file:///etc/passwd", false},
      {"javascript", "javascript:alert(1)", false},
      {"no host", "https:///x", false},
      {"user", "https://me@a.test/", false},
      {"user and password", "https://me:secret@a.test/", false},
      {"bad port", "http://a.test:99999/", false},
      {"blank in path", "http://a.test/a b", false},
      {"tab in query", "http://a.test/?a=\tb", false},
      {"line feed", "http://a.test/\nx", false},
      {"non-ASCII path", "http://a.test/p\xc5\x99", false},
      {"delete character", "http://a.test/\x7f", false},
      {"fragment only", "http://a.test#top", false},
      {"backslash host", "http://a.test\\b/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSafeUrl(c.text), c.valid);
  }
}

TEST(BuildEndpoints, EveryDefaultIsAWholeAddressInTheSafeForm) {
  const TEndpoints built = BuildEndpoints();
  for (const TSourceKey& source : SourceKeys()) {
    SCOPED_TRACE(source.key);
    EXPECT_TRUE(IsSafeUrl(built.*source.url)) << built.*source.url;
  }
}

TEST(SourceKeys, NameEachSourceOnce) {
  std::set<std::string> keys;
  TEndpoints marked = EndpointsAt("http://default.test");
  for (const TSourceKey& source : SourceKeys()) {
    SCOPED_TRACE(source.key);
    EXPECT_TRUE(keys.insert(source.key).second);
    EXPECT_NE(marked.*source.url, "marked");
    marked.*source.url = "marked";
  }
  EXPECT_EQ(keys,
            (std::set<std::string>{"feed_1", "feed_2", "feed_3", "feed_4", "calendar", "indicators",
                                   "rates", "page_dailyfx", "page_dukascopy", "page_index",
                                   "page_forexfactory", "page_latest_news", "page_live_rates"}));
}

TEST(EndpointsAt, PutsEverySourceBehindTheBaseWithItsPathAndQuery) {
  const TEndpoints built = BuildEndpoints();
  const TEndpoints at = EndpointsAt("http://127.0.0.1:9");
  for (const TSourceKey& source : SourceKeys()) {
    SCOPED_TRACE(source.key);
    EXPECT_EQ(at.*source.url, "http://127.0.0.1:9" + std::string(PathAndQuery(built.*source.url)));
  }
  EXPECT_EQ(at.makerEmail, built.makerEmail);
}

TEST(PathAndQuery, IsWhatFollowsTheHost) {
  EXPECT_EQ(PathAndQuery("https://a.test:81/x/y?z=1"), "/x/y?z=1");
  EXPECT_EQ(PathAndQuery("http://a.test?z=1"), "?z=1");
  EXPECT_EQ(PathAndQuery("https://a.test"), "");
}

TEST(HostKeys, NameEachSiteOnceAndMoveOnlyTheHostsOfItsSources) {
  const TEndpoints defaults = EndpointsAt("https://default.test");
  std::set<std::string> keys;
  std::set<std::string> moved;
  for (const THostKey& key : HostKeys()) {
    SCOPED_TRACE(key.key);
    EXPECT_TRUE(keys.insert(key.key).second);
    TEndpoints e = defaults;
    SetHost(e, key, "moved.test:81");
    for (const TSourceKey& source : SourceKeys()) {
      const bool its = std::ranges::find(key.urls, source.url) != std::end(key.urls);
      const std::string path(PathAndQuery(defaults.*source.url));
      EXPECT_EQ(e.*source.url, its ? "http://moved.test:81" + path : defaults.*source.url)
          << source.key;
      // No source belongs to two sites.
      if (its) {
        EXPECT_TRUE(moved.insert(source.key).second) << source.key;
      }
    }
  }
  EXPECT_EQ(keys, (std::set<std::string>{"chart_station", "currency_news", "fundamental", "maker",
                                         "calendar", "indicators", "rates", "forexfactory",
                                         "latest_news", "chart_service"}));
  EXPECT_EQ(moved.size(), SourceKeys().size());
}

}  // namespace
