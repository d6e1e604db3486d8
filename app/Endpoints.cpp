/*
 * Builds web addresses from a base address per site and a fixed path. BuildEndpoints or
 * EndpointsAt fills a TEndpoints, SetHost may then replace single bases, and the address functions
 * append their path to whatever base stands there. The paths bring their own leading slash, so a
 * base must not end in one. SetHost tests nothing itself: IsHostAndPort has to accept the text
 * first.
 */
#include "app/Endpoints.h"

#include <arpa/inet.h>

#include <algorithm>

#include "BuildSettings.h"

namespace {

std::string Http(std::string_view host) { return "http://" + std::string(host); }

// Ties each settings key to the member it replaces, so that SetHost needs no case per site. The
// table is static: pointers to its entries, such as those TSettings keeps, stay valid for the
// whole run.
constexpr THostKey kHostKeys[] = {
    {"chart_station", &TEndpoints::chartStation},
    {"currency_news", &TEndpoints::currencyNews},
    {"fundamental", &TEndpoints::fundamental},
    {"maker", &TEndpoints::makerSpace},
    {"calendar", &TEndpoints::calendar},
    {"indicators", &TEndpoints::indicators},
    {"rates", &TEndpoints::rates},
    {"forexfactory", &TEndpoints::forexFactory},
    {"latest_news", &TEndpoints::latestNews},
    {"chart_service", &TEndpoints::chartService},
};

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetterOrDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsPort(std::string_view text) {
  // The limit of five digits also keeps std::stoi within the range of int, so it cannot throw.
  // "65535" passes; "0", "65536" and an empty text fail.
  if (text.empty() || text.size() > 5 || !std::ranges::all_of(text, IsDigit)) return false;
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
    // Without a further dot, `dot` is npos and the label is all that remains. A leading, doubled
    // or final dot gives an empty label, so "example.com." is refused.
    const std::string_view label = name.substr(0, dot);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
        !std::ranges::all_of(label, [](char c) { return IsLetterOrDigit(c) || c == '-'; })) {
      return false;
    }
    last = label;
    if (dot == std::string_view::npos) break;
    name.remove_prefix(dot + 1);
  }
  return !std::ranges::all_of(last, IsDigit);
}

}  // namespace

std::span<const THostKey> HostKeys() { return kHostKeys; }

bool IsHostAndPort(std::string_view text) {
  std::string_view host = text;
  // Brackets keep the colons of an IPv6 address apart from the one before the port: "[::1]:8080"
  // splits into "::1" and "8080". A colon with no port after it is refused.
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return false;
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty() && !(rest.starts_with(':') && IsPort(rest.substr(1)))) return false;
    return IsAddress(AF_INET6, text.substr(1, close - 1));
  }
  // The first colon must start the port, so an IPv6 address without brackets fails here: "::1"
  // leaves ":1", which is no port.
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    if (!IsPort(text.substr(colon + 1))) return false;
    host = text.substr(0, colon);
  }
  // Digits and dots alone can only be an IPv4 address, so "1.2.3" is refused, not tried as a name.
  // An empty host, as in ":80", goes on to IsHostName, which rejects it.
  if (!host.empty() && std::ranges::all_of(host, [](char c) { return IsDigit(c) || c == '.'; })) {
    return IsAddress(AF_INET, host);
  }
  return IsHostName(host);
}

void SetHost(TEndpoints& e, const THostKey& key, std::string_view hostAndPort) {
  e.*key.site = Http(hostAndPort);
}

TEndpoints BuildEndpoints() {
  using namespace build_settings;
  // The values follow the order in which TEndpoints declares its members. All are strings, so the
  // compiler would accept two swapped ones without a word.
  return TEndpoints{Http(ChartStationHost),
                    Http(CurrencyNewsHost),
                    Http(FundamentalHost),
                    Http(MakerHost),
                    Http(CalendarHost),
                    Http(IndicatorsHost),
                    Http(RatesHost),
                    Http(ForexFactoryHost),
                    Http(LatestNewsHost),
                    Http(ChartServiceHost),
                    MakerName,
                    MakerEmail};
}

TEndpoints EndpointsAt(const std::string& base) {
  // `base` is used as given, so it must already carry its scheme, unlike the bare hosts of the
  // build settings.
  return TEndpoints{base,
                    base,
                    base,
                    base,
                    base,
                    base,
                    base,
                    base,
                    base,
                    base,
                    build_settings::MakerName,
                    build_settings::MakerEmail};
}

std::vector<std::string> FeedAddresses(const TEndpoints& e) {
  return {e.chartStation + "/feeds/rss.xml?engine=rss+window&keyword=sign+up",
          e.currencyNews + "/news/rss/currencies.xml", e.fundamental + "/fundamental/index.xml",
          e.makerSpace + "/ec/ect.xml"};
}

std::string AboutLink(const TEndpoints& e) { return "mailto:" + e.makerEmail; }

std::string CalendarUrl(const TEndpoints& e) {
  return e.calendar + "/resources/calendar/calendar.asp";
}

std::string IndicatorsUrl(const TEndpoints& e) {
  return e.indicators + "/en/Services/Forex.FC.aspx?g=I";
}

std::string RateHistoryUrl(const TEndpoints& e) {
  return e.rates + "/forex-tools/rate-history-tools/default.aspx?dias=10&divisas=EURUSD";
}

std::string IndexPageUrl(const TEndpoints& e) { return e.rates + "/rates-charts/world-indices/"; }

std::string ForexFactoryPageUrl(const TEndpoints& e) { return e.forexFactory; }

std::string LatestNewsPageUrl(const TEndpoints& e) {
  return e.latestNews + "/EN/Commentary/index.html";
}

std::string LiveRatesPageUrl(const TEndpoints& e) {
  return e.rates + "/rates-charts/forex-rates/iframeQuoteList.aspx";
}

std::string ChartStationPageUrl(const TEndpoints& e) {
  return e.chartStation + "/charts/ChartStation.html";
}

std::string ChartServicePageUrl(const TEndpoints& e) {
  return e.chartService +
         "/chart/?ql=1&interval=600&points_number=40&view_type=candle&width=298&height=148"
         "&osc_type=-1&osc_height=100&p1=2&p2=3&p3=7&c=&rfi=false&show_labels=true"
         "&show_border=true";
}
