/*
 * Builds the documents of a sample site in memory and serves them over HTTP. SampleDocuments reads
 * each entry of the file table from the samples folder and makes a small HTML page for each entry
 * of the page table. MountSampleSite then registers one GET handler per document, so the files are
 * read before any request is answered and not again for one.
 */
#include "demo/SampleSite.h"

#include <httplib.h>

#include <stdexcept>

#include "text/WholeFile.h"

namespace {

struct TFileDocument {
  const char* path;
  const char* file;
  const char* contentType;
};

// Today's sources at the paths of the program's defaults (the Bank of England's news,
// whose path is that of the first feed, under a folder of its own), and the documents of
// the formats the program read first, at their former paths.
constexpr TFileDocument kFiles[] = {
    {"/rss/news", "fx-news.xml", "application/rss+xml"},
    {"/rss/press.html", "ecb-press.xml", "application/rss+xml"},
    {"/feeds/press_all.xml", "fed-press.xml", "application/rss+xml"},
    {"/bank-of-england/rss/news", "boe-news.xml", "application/rss+xml"},
    {"/ff_calendar_thisweek.xml", "calendar-week.xml", "text/xml"},
    {"/stats/eurofxref/eurofxref-hist-90d.xml", "eurofxref-hist-90d.xml", "text/xml"},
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
    {"/indices/major-indices", "Major Indices"},
    {"/", "ForexFactory"},
    {"/news", "Latest News"},
    {"/currencies/live-currency-cross-rates", "Live Rates"},
    {"/chart/", "EUR/USD Chart"},
    {"/2.0/", "DukasCopy Chart"},
};

// Throws instead of returning an empty body, so one unreadable sample ends the whole load. The
// text is copied out because the view points into bytes, which is gone on return.
std::string ReadFile(const std::string& path) {
  TFileBytes bytes;
  if (!ReadWholeFile(path, bytes)) throw std::runtime_error("no sample document " + path);
  return std::string(bytes.View());
}

// The title goes into the markup as it stands, so it must hold no characters that HTML would read
// as markup.
std::string PageHtml(const std::string& title) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title></head><body style=\"font-family:sans-serif\"><h1>" + title +
         "</h1><p>Sample page served on the loopback interface.</p></body></html>";
}

}  // namespace

std::vector<TSampleDocument> SampleDocuments(const std::string& samplesFolder) {
  std::vector<TSampleDocument> documents;
  for (const TFileDocument& f : kFiles) {
    documents.push_back({f.path, ReadFile(samplesFolder + "/" + f.file), f.contentType});
  }
  for (const TPage& page : kPages)
    documents.push_back({page.path, PageHtml(page.title), "text/html"});
  return documents;
}

void MountSampleSite(httplib::Server& server, const std::vector<TSampleDocument>& documents) {
  for (const TSampleDocument& doc : documents) {
    // The handler captures its own copy of the document, since it runs long after this loop; the
    // caller may drop the vector once mounting is done.
    server.Get(doc.path, [doc](const httplib::Request&, httplib::Response& res) {
      res.set_content(doc.body, doc.contentType.c_str());
    });
  }
}
