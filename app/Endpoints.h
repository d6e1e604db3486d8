// Where every source of the program lives: one whole http or https address each, from the
// build settings, which the settings file may override.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The address of each source, and the maker of the About row. The program uses the build
// settings; tests point every source at a loopback server.
struct TEndpoints {
  std::string feed1;  // the feed box's four entries, in order
  std::string feed2;
  std::string feed3;
  std::string feed4;
  std::string calendar;          // Economic Calendar
  std::string indicators;        // Economic indicators
  std::string rates;             // Load Rates
  std::string pageDailyfx;       // Button9
  std::string pageDukascopy;     // Button10
  std::string pageIndex;         // Button5 "Index"
  std::string pageForexFactory;  // Button6 "ForexFactory"
  std::string pageLatestNews;    // Button7 "Latest News"
  std::string pageLiveRates;     // Button8 "Live Rates"
  std::string makerName;
  std::string makerEmail;
};

// The sources of this build.
TEndpoints BuildEndpoints();
// Every source of this build at one base address ("http://127.0.0.1:port"): its path and
// query behind `base`. The maker is this build's.
TEndpoints EndpointsAt(const std::string& base);

// A source that the user may set as a whole address: its key in the settings file's
// [sources] group (the build setting's name without "DRAVELT_" and "_URL", in lower case).
struct TSourceKey {
  const char* key;
  std::string TEndpoints::*url;
};
std::span<const TSourceKey> SourceKeys();

// A site whose host alone the user may set, as before sources were whole addresses: its
// key in the [hosts] group and the sources that it served.
struct THostKey {
  const char* key;
  std::string TEndpoints::*urls[3];  // unused places are null
};
std::span<const THostKey> HostKeys();

// Whether `text` is a host name, an IPv4 address or a bracketed IPv6 address, with an
// optional ":port" (1 to 65535), and nothing else: no scheme, user, path, query or blank.
bool IsHostAndPort(std::string_view text);

// Whether `text` is an address in the safe form: "http://" or "https://", a host with an
// optional port as IsHostAndPort takes it (so no user or password), then nothing or a path
// or query ("/..." or "?...") of printable ASCII without blanks.
//
//   IsSafeUrl("https://www.ecb.europa.eu/rss/press.html");  // true
//   IsSafeUrl("https://me:secret@example.com/");             // false
bool IsSafeUrl(std::string_view text);

// What follows the host and port of an address: its path and query, maybe empty.
std::string_view PathAndQuery(std::string_view url);

// `e` with every source of `key` at "http://" + `hostAndPort` (which IsHostAndPort
// accepts), keeping each one's path and query.
void SetHost(TEndpoints& e, const THostKey& key, std::string_view hostAndPort);

// The four feed addresses of the feed box, in their order.
std::vector<std::string> FeedAddresses(const TEndpoints& e);
std::string AboutLink(const TEndpoints& e);
std::string CalendarUrl(const TEndpoints& e);
std::string IndicatorsUrl(const TEndpoints& e);
std::string RateHistoryUrl(const TEndpoints& e);

// The pages of the six web-pane buttons.
std::string IndexPageUrl(const TEndpoints& e);         // Button5 "Index"
std::string ForexFactoryPageUrl(const TEndpoints& e);  // Button6 "ForexFactory"
std::string LatestNewsPageUrl(const TEndpoints& e);    // Button7 "Latest News"
std::string LiveRatesPageUrl(const TEndpoints& e);     // Button8 "Live Rates"
std::string ChartStationPageUrl(const TEndpoints& e);  // Button9, a EUR/USD chart
std::string ChartServicePageUrl(const TEndpoints& e);  // Button10 "DukasCopy"
