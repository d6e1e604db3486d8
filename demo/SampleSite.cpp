#include "demo/SampleSite.h"

#include <httplib.h>

#include <chrono>
#include <regex>
#include <stdexcept>

#include "text/WholeFile.h"

namespace {

struct TFileDocument {
  const char* path;
  const char* file;
  const char* contentType;
};

constexpr TFileDocument kFiles[] = {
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

// The pages of the six web-pane buttons.
constexpr TPage kPages[] = {
    {"/rates-charts/world-indices/", "World Indices"},
    {"/", "ForexFactory"},
    {"/EN/Commentary/index.html", "Latest News"},
    {"/rates-charts/forex-rates/iframeQuoteList.aspx", "Live Rates"},
    {"/charts/ChartStation.html", "Chart Station"},
    {"/chart/", "DukasCopy Chart"},
};

std::string ReadFile(const std::string& path) {
  TFileBytes bytes;
  if (!ReadWholeFile(path, bytes)) throw std::runtime_error("no sample document " + path);
  return std::string(bytes.View());
}

// The sample calendar's dates moved by whole days so that its first day is tomorrow: the
// demo then always has the week ahead, to count down to and to be reminded of.
std::string CalendarOfThisWeek(const std::string& html) {
  using namespace std::chrono;
  constexpr year_month_day kFirst{year(2026), month(12), day(21)};
  const days shift = floor<days>(system_clock::now()) + days(1) - sys_days(kFirst);
  static const std::regex kDate(R"(<td>(\d{1,2})/(\d{1,2})/(\d{4})</td>)");
  std::string moved;
  auto from = html.cbegin();
  for (std::sregex_iterator it(html.begin(), html.end(), kDate), end; it != end; ++it) {
    const std::smatch& m = *it;
    const year_month_day date{year(std::stoi(m[3])), month(std::stoul(m[1])),
                              day(std::stoul(m[2]))};
    const year_month_day shifted{sys_days(date) + shift};
    moved.append(from, m[0].first);
    moved += "<td>" + std::to_string(static_cast<unsigned>(shifted.month())) + "/" +
             std::to_string(static_cast<unsigned>(shifted.day())) + "/" +
             std::to_string(static_cast<int>(shifted.year())) + "</td>";
    from = m[0].second;
  }
  moved.append(from, html.cend());
  return moved;
}

std::string PageHtml(const std::string& title) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title></head><body style=\"font-family:sans-serif\"><h1>" + title +
         "</h1><p>Sample page served on the loopback interface.</p></body></html>";
}

}  // namespace

std::vector<TSampleDocument> SampleDocuments(const std::string& samplesFolder) {
  std::vector<TSampleDocument> documents;
  for (const TFileDocument& f : kFiles) {
    std::string body = ReadFile(samplesFolder + "/" + f.file);
    if (std::string(f.file) == "calendar.html") body = CalendarOfThisWeek(body);
    documents.push_back({f.path, std::move(body), f.contentType});
  }
  for (const TPage& page : kPages)
    documents.push_back({page.path, PageHtml(page.title), "text/html"});
  return documents;
}

void MountSampleSite(httplib::Server& server, const std::vector<TSampleDocument>& documents) {
  for (const TSampleDocument& doc : documents) {
    server.Get(doc.path, [doc](const httplib::Request&, httplib::Response& res) {
      res.set_content(doc.body, doc.contentType.c_str());
    });
  }
}
