#include "app/Endpoints.h"

#include "BuildSettings.h"

namespace {
std::string Http(const char* host) { return std::string("http://") + host; }
}  // namespace

TEndpoints BuildEndpoints() {
  using namespace build_settings;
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
