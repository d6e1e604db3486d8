#include "app/Endpoints.h"

#include <arpa/inet.h>

#include <algorithm>

#include "BuildSettings.h"
#include "text/Text.h"

namespace {

using E = TEndpoints;

constexpr TSourceKey kSourceKeys[] = {
    {"feed_1", &E::feed1},
    {"feed_2", &E::feed2},
    {"feed_3", &E::feed3},
    {"feed_4", &E::feed4},
    {"calendar", &E::calendar},
    {"indicators", &E::indicators},
    {"rates", &E::rates},
    {"page_dailyfx", &E::pageDailyfx},
    {"page_dukascopy", &E::pageDukascopy},
    {"page_index", &E::pageIndex},
    {"page_forexfactory", &E::pageForexFactory},
    {"page_latest_news", &E::pageLatestNews},
    {"page_live_rates", &E::pageLiveRates},
};

constexpr THostKey kHostKeys[] = {
    {"chart_station", {&E::feed1, &E::pageDailyfx}},
    {"currency_news", {&E::feed2}},
    {"fundamental", {&E::feed3}},
    {"maker", {&E::feed4}},
    {"calendar", {&E::calendar}},
    {"indicators", {&E::indicators}},
    {"rates", {&E::rates, &E::pageIndex, &E::pageLiveRates}},
    {"forexfactory", {&E::pageForexFactory}},
    {"latest_news", {&E::pageLatestNews}},
    {"chart_service", {&E::pageDukascopy}},
};

bool IsPort(std::string_view text) {
  if (text.empty() || text.size() > 5 || !std::ranges::all_of(text, IsAsciiDigit)) return false;
  const int port = std::stoi(std::string(text));
  return port >= 1 && port <= 65535;
}

bool IsAddress(int family, std::string_view text) {
  // Sixteen bytes hold an IPv6 address, the longer of the two families. Only the verdict of
  // inet_pton counts; the parsed bytes are dropped.
  unsigned char address[16];
  return inet_pton(family, std::string(text).c_str(), address) == 1;
}

// Labels of letters, digits and inner hyphens, at most 63 each and 253 in all; a last
// label of digits only would make it an IPv4 address, which IsAddress judges.
bool IsHostName(std::string_view name) {
  if (name.empty() || name.size() > 253) return false;
  std::string_view last;
  while (true) {
    const std::size_t dot = name.find('.');
    const std::string_view label = name.substr(0, dot);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
        !std::ranges::all_of(label, [](char c) { return IsAsciiAlnum(c) || c == '-'; })) {
      return false;
    }
    last = label;
    if (dot == std::string_view::npos) break;
    name.remove_prefix(dot + 1);
  }
  return !std::ranges::all_of(last, IsAsciiDigit);
}

// The length of "http://" or "https://" at the start of `url`, in any letter case; 0 for
// any other start.
std::size_t SchemeLength(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (url.size() >= scheme.size() && SameText(url.substr(0, scheme.size()), scheme)) {
      return scheme.size();
    }
  }
  return 0;
}

// Where the host and port of `url` end, after its scheme.
std::size_t AuthorityEnd(std::string_view url, std::size_t from) {
  const std::size_t end = url.find_first_of("/?#", from);
  return end == std::string_view::npos ? url.size() : end;
}

}  // namespace

std::span<const TSourceKey> SourceKeys() { return kSourceKeys; }

std::span<const THostKey> HostKeys() { return kHostKeys; }

bool IsHostAndPort(std::string_view text) {
  std::string_view host = text;
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return false;
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty() && !(rest.starts_with(':') && IsPort(rest.substr(1)))) return false;
    return IsAddress(AF_INET6, text.substr(1, close - 1));
  }
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    if (!IsPort(text.substr(colon + 1))) return false;
    host = text.substr(0, colon);
  }
  if (!host.empty() && std::ranges::all_of(host, [](char c) { return IsAsciiDigit(c) || c == '.'; })) {
    return IsAddress(AF_INET, host);
  }
  return IsHostName(host);
}

bool IsSafeUrl(std::string_view text) {
  const std::size_t scheme = SchemeLength(text);
  if (scheme == 0) return false;
  const std::size_t end = AuthorityEnd(text, scheme);
  if (!IsHostAndPort(text.substr(scheme, end - scheme))) return false;
  const std::string_view rest = text.substr(end);
  // A fragment never reaches the server; "/" or "?" starts what does.
  if (!rest.empty() && rest.front() == '#') return false;
  return std::ranges::all_of(rest, [](char c) { return c > ' ' && c < '\x7F'; });
}

std::string_view PathAndQuery(std::string_view url) {
  const std::size_t scheme = SchemeLength(url);
  return url.substr(AuthorityEnd(url, scheme == 0 ? 0 : scheme));
}

void SetHost(TEndpoints& e, const THostKey& key, std::string_view hostAndPort) {
  for (std::string TEndpoints::*url : key.urls) {
    if (url) e.*url = "http://" + std::string(hostAndPort) + std::string(PathAndQuery(e.*url));
  }
}

TEndpoints BuildEndpoints() {
  namespace b = build_settings;
  return TEndpoints{b::Feed1Url,
                    b::Feed2Url,
                    b::Feed3Url,
                    b::Feed4Url,
                    b::CalendarUrl,
                    b::IndicatorsUrl,
                    b::RatesUrl,
                    b::PageDailyfxUrl,
                    b::PageDukascopyUrl,
                    b::PageIndexUrl,
                    b::PageForexFactoryUrl,
                    b::PageLatestNewsUrl,
                    b::PageLiveRatesUrl,
                    b::MakerName,
                    b::MakerEmail};
}

TEndpoints EndpointsAt(const std::string& base) {
  TEndpoints e = BuildEndpoints();
  for (const TSourceKey& source : kSourceKeys) {
    e.*source.url = base + std::string(PathAndQuery(e.*source.url));
  }
  return e;
}

std::vector<std::string> FeedAddresses(const TEndpoints& e) {
  return {e.feed1, e.feed2, e.feed3, e.feed4};
}

std::string AboutLink(const TEndpoints& e) { return "mailto:" + e.makerEmail; }
std::string CalendarUrl(const TEndpoints& e) { return e.calendar; }
std::string IndicatorsUrl(const TEndpoints& e) { return e.indicators; }
std::string RateHistoryUrl(const TEndpoints& e) { return e.rates; }
std::string IndexPageUrl(const TEndpoints& e) { return e.pageIndex; }
std::string ForexFactoryPageUrl(const TEndpoints& e) { return e.pageForexFactory; }
std::string LatestNewsPageUrl(const TEndpoints& e) { return e.pageLatestNews; }
std::string LiveRatesPageUrl(const TEndpoints& e) { return e.pageLiveRates; }
std::string ChartStationPageUrl(const TEndpoints& e) { return e.pageDailyfx; }
std::string ChartServicePageUrl(const TEndpoints& e) { return e.pageDukascopy; }
