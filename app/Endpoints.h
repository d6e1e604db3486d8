// Where every web endpoint of the program lives: hosts from the build settings,
// paths and queries fixed.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The base address ("http://host" or "http://127.0.0.1:port") of each site,
// and the maker of the About row. The program uses the build settings; tests
// point every site at a loopback server.
struct TEndpoints {
  std::string chartStation;  // first news feed, Dailyfx chart station
  std::string currencyNews;  // currencies news feed
  std::string fundamental;   // fundamental-analysis news feed
  std::string makerSpace;    // economic-events feed on the maker's web space
  std::string calendar;      // economic-calendar page
  std::string indicators;    // economic-indicators feed
  std::string rates;         // rate history, Index and Live Rates pages
  std::string forexFactory;  // ForexFactory home page
  std::string latestNews;    // Latest News page
  std::string chartService;  // DukasCopy chart service
  std::string makerName;
  std::string makerEmail;
};

// The endpoints of this build.
TEndpoints BuildEndpoints();
// Every site at one base address, the maker as in this build.
TEndpoints EndpointsAt(const std::string& base);

// A site whose host the user may set: its key in the settings file's [hosts] group (the
// build setting's name without "DRAVELT_" and "_HOST", in lower case) and its base address.
struct THostKey {
  const char* key;
  std::string TEndpoints::*site;
};
std::span<const THostKey> HostKeys();

// Whether `text` is a host name, an IPv4 address or a bracketed IPv6 address, with an
// optional ":port" (1 to 65535), and nothing else: no scheme, user, path, query or blank.
bool IsHostAndPort(std::string_view text);

// `e` with the site of `key` at "http://" + `hostAndPort`, which IsHostAndPort accepts.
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
std::string ChartStationPageUrl(const TEndpoints& e);  // Button9 "Dailyfx"
std::string ChartServicePageUrl(const TEndpoints& e);  // Button10 "DukasCopy"
