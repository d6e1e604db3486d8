/*
 * Tests which texts count as a host with an optional port, and that every configurable site can be
 * moved to another host without touching the rest. The second test walks the table from
 * HostKeys(), whose entries pair a key with a member pointer to the site it governs, and applies
 * each entry to a fresh copy of the defaults. A key added to that table has to be added to the
 * expected set at the end of the test as well.
 */
#include "app/Endpoints.h"

#include <gtest/gtest.h>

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

TEST(HostKeys, NameEachSiteOnceAndMoveOnlyItsHost) {
  const TEndpoints defaults = EndpointsAt("http://default.test");
  std::set<std::string> keys;
  // Keeps its marks from one round to the next, unlike `e` below, which starts from the defaults
  // each time.
  TEndpoints marked = defaults;
  for (const THostKey& key : HostKeys()) {
    SCOPED_TRACE(key.key);
    EXPECT_TRUE(keys.insert(key.key).second);
    // Marking each site once leaves no site marked twice.
    EXPECT_NE(marked.*key.site, "marked");
    marked.*key.site = "marked";
    TEndpoints e = defaults;
    SetHost(e, key, "moved.test:81");
    // The scheme stays and the host is replaced together with its port.
    EXPECT_EQ(e.*key.site, "http://moved.test:81");
    // With the moved site put back, the derived addresses must equal the default ones again; a
    // difference would mean that SetHost changed something else too.
    e.*key.site = defaults.*key.site;
    EXPECT_EQ(FeedAddresses(e), FeedAddresses(defaults));
    EXPECT_EQ(CalendarUrl(e), CalendarUrl(defaults));
  }
  // Compared as sets, so the order of the table is free, but a missing or an extra key fails.
  EXPECT_EQ(keys, (std::set<std::string>{"chart_station", "currency_news", "fundamental", "maker",
                                         "calendar", "indicators", "rates", "forexfactory",
                                         "latest_news", "chart_service"}));
}

}  // namespace
