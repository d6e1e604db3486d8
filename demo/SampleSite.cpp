#include "demo/SampleSite.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace {

struct TDocument {
  const char* path;
  const char* file;
  const char* contentType;
};

// Paths without their queries: the server matches the path alone.
constexpr TDocument kDocuments[] = {
    {"/feeds/rss.xml", "chart-station.xml", "application/rss+xml"},
    {"/news/rss/currencies.xml", "currencies.xml", "application/rss+xml"},
    {"/fundamental/index.xml", "fundamental.xml", "application/rss+xml"},
    {"/ec/ect.xml", "maker-events.xml", "application/rss+xml"},
    {"/resources/calendar/calendar.asp", "calendar.html", "text/html"},
    {"/en/Services/Forex.FC.aspx", "indicators.xml", "text/xml"},
    {"/forex-tools/rate-history-tools/default.aspx", "rate-history.html", "text/html"},
};

struct TPage {
  const char* path;
  const char* title;
};

constexpr TPage kPages[] = {
    {"/rates-charts/world-indices/", "World Indices"},
    {"/", "ForexFactory"},
    {"/EN/Commentary/index.html", "Latest News"},
    {"/rates-charts/forex-rates/iframeQuoteList.aspx", "Live Rates"},
    {"/charts/ChartStation.html", "Chart Station"},
    {"/chart/", "DukasCopy Chart"},
};

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  return true;
}

std::string PageHtml(const std::string& title) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title></head><body style=\"font-family:sans-serif\"><h1>" + title +
         "</h1><p>Sample page served on the loopback interface.</p></body></html>";
}

}  // namespace

bool MountSampleSite(httplib::Server& server, const std::string& samplesFolder) {
  for (const TDocument& doc : kDocuments) {
    std::string body;
    if (!ReadFile(samplesFolder + "/" + doc.file, body)) return false;
    server.Get(doc.path, [body, type = doc.contentType](const httplib::Request&,
                                                        httplib::Response& res) {
      res.set_content(body, type);
    });
  }
  for (const TPage& page : kPages) {
    server.Get(page.path, [html = PageHtml(page.title)](const httplib::Request&,
                                                        httplib::Response& res) {
      res.set_content(html, "text/html");
    });
  }
  return true;
}
