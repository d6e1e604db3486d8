// The sources' paths and queries of the program's first releases, on a test server: the
// documents of those formats are still read, and the tests of those formats serve them there.
#pragma once

#include <string>

#include "app/Endpoints.h"

inline constexpr const char* kFormerFeed1 = "/feeds/rss.xml?engine=rss+window&keyword=sign+up";
inline constexpr const char* kFormerFeed2 = "/news/rss/currencies.xml";
inline constexpr const char* kFormerFeed3 = "/fundamental/index.xml";
inline constexpr const char* kFormerFeed4 = "/ec/ect.xml";
inline constexpr const char* kFormerCalendar = "/resources/calendar/calendar.asp";
inline constexpr const char* kFormerIndicators = "/en/Services/Forex.FC.aspx?g=I";
inline constexpr const char* kFormerRates =
    "/forex-tools/rate-history-tools/default.aspx?dias=10&divisas=EURUSD";

// EndpointsAt(base) with the feeds, the calendar, the indicators and the rates at their
// former paths.
inline TEndpoints FormerSourcesAt(const std::string& base) {
  TEndpoints e = EndpointsAt(base);
  e.feed1 = base + kFormerFeed1;
  e.feed2 = base + kFormerFeed2;
  e.feed3 = base + kFormerFeed3;
  e.feed4 = base + kFormerFeed4;
  e.calendar = base + kFormerCalendar;
  e.indicators = base + kFormerIndicators;
  e.rates = base + kFormerRates;
  return e;
}
