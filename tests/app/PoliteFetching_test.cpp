// The downloading actions as a server that protects itself sees them, through the window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QUrl>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "market/StringGrid.h"
#include "retrieval/FetchTexts.h"
#include "retrieval/SourceCache.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "widgets/ListView.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono;

namespace {

const std::string kFeed =
    "<rss><channel><title>Desk news</title>\r\n"
    "<item><title>EUR up</title><link>http://n/1</link></item>\r\n"
    "</channel></rss>\r\n";
const std::string kIndicators =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Indicators>\r\n"
    "<I>2006.10.10 12:30|**|US|**|CPI|**|Sep|**|0.2|**|0.1|**|0.3|**|%|**|</I>\r\n"
    "</Indicators>\r\n";
const std::string kRateLimited =
    "<!DOCTYPE html>\n<html><head><title>Rate Limited</title></head><body>Slow down</body></html>";

std::string FirstFeed(const TEndpoints& e) { return FeedAddresses(e).front(); }

struct TAction {
  const char* name;
  QPushButton* TForm1::*button;
  std::string (*url)(const TEndpoints&);
  const char* expected;
};

const TAction kActions[] = {
    {"news feed", &TForm1::Button1, FirstFeed, "a feed"},
    {"economic calendar", &TForm1::Button3, CalendarUrl, "the calendar data"},
    {"rate history", &TForm1::Button4, RateHistoryUrl, "the rates"},
    {"economic indicators", &TForm1::Button11, IndicatorsUrl, "the indicators"},
};

std::string PathOf(const std::string& url) {
  return QUrl(QString::fromStdString(url)).path().toStdString();
}

std::string Now(TSysSeconds time) { return ClockText(time, floor<seconds>(system_clock::now())); }

void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The grid's first data row, as the user reads it.
std::vector<std::string> GridRow(const TForm1& form, int row) {
  std::vector<std::string> cells;
  for (int c = 0; c < 8; ++c) cells.push_back(form.StringGrid1->ShownText(c, row).toStdString());
  return cells;
}

class PoliteFetching : public ::testing::Test {
 protected:
  std::unique_ptr<TForm1> Window(const std::string& base) const {
    return std::make_unique<TForm1>(EndpointsAt(base), dir.Folder());
  }
  std::string Kept(const std::string& url) const {
    const auto answer = LoadCachedAnswer(SourceCacheFolder(dir.Folder()), url);
    return answer && answer->hasBody ? Now(answer->arrived) : std::string("none");
  }

  LoopbackServer server;
  TempDir dir;
  ErrorBoxRecorder errors;
};

}  // namespace

TEST_F(PoliteFetching, AWebPageForAnActionThatReadsXmlIsToldAsSuchBeforeAnyReaderRuns) {
  auto form = Window(server.Base());
  form->ListView1->AddRow({"Earlier row", {"kept"}});
  for (const TAction& action : kActions) {
    SCOPED_TRACE(action.name);
    server.Serve(PathOf(action.url(form->Endpoints())), kRateLimited, 200, "text/html");
    errors.shown.clear();

    Click(form.get()->*action.button);

    EXPECT_THAT(errors.Messages(),
                ElementsAre("127.0.0.1:" + std::to_string(server.Port()) +
                            " sent a web page instead of " + action.expected + "."));
    EXPECT_EQ(form->ListView1->Row(form->ListView1->Count() - 1).caption, "Earlier row");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
}

TEST_F(PoliteFetching, TheMinimumIntervalHoldsAcrossTwoWindowLifetimes) {
  const std::string path = PathOf(IndicatorsUrl(EndpointsAt(server.Base())));
  server.Serve(path, kIndicators, 200, "text/xml");
  {
    auto first = Window(server.Base());
    Click(first->Button11);
    EXPECT_EQ(first->StatusBar1->currentMessage(), "* Times are listed GTM.");
  }
  server.Serve(path, "<Indicators/>", 200, "text/xml");
  auto second = Window(server.Base());

  Click(second->Button11);

  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(server.Count(path), 1) << "no second request within five minutes";
  EXPECT_THAT(GridRow(*second, 1),
              ElementsAre("2006.10.10 12:30", "US", "CPI", "Sep", "0.2", "0.1", "0.3", "%"));
  EXPECT_EQ(second->StatusBar1->currentMessage().toStdString(),
            "Indicators as fetched at " + Kept(IndicatorsUrl(second->Endpoints())) +
                "; the source asks for at most one request per 5 minutes.  * Times are listed "
                "GTM.");
}

TEST_F(PoliteFetching, TooManyRequestsStopsTheSourceUntilItsRetryAfterAcrossWindows) {
  const std::string path = PathOf(FirstFeed(EndpointsAt(server.Base())));
  server.Serve(path, kRateLimited, 429, "text/html");
  server.SetHeader(path, "Retry-After", "120");
  for (int window = 0; window < 2; ++window) {
    SCOPED_TRACE(window);
    auto form = Window(server.Base());
    errors.shown.clear();
    Click(form->Button1);
    ASSERT_EQ(errors.Messages().size(), 1u);
    EXPECT_THAT(errors.Messages()[0],
                ::testing::StartsWith(SourceName(FirstFeed(form->Endpoints())) +
                                      " refuses requests until "));
    EXPECT_THAT(errors.Messages()[0], ::testing::EndsWith(" (too many requests)."));
    EXPECT_EQ(form->ListView1->Row(0).caption, "Autor:");
  }
  EXPECT_EQ(server.Count(path), 1);
}

TEST_F(PoliteFetching, OfflineAnActionShowsItsKeptCopyWithTheTimeItCame) {
  auto site = std::make_unique<LoopbackServer>();
  const std::string base = site->Base();
  site->Serve(PathOf(FirstFeed(EndpointsAt(base))), kFeed, 200, "application/rss+xml");
  {
    auto online = Window(base);
    Click(online->Button1);
    ASSERT_EQ(online->ListView1->Row(0).caption, "Desk news");
  }
  site.reset();
  auto offline = Window(base);

  Click(offline->Button1);

  EXPECT_THAT(errors.Messages(), IsEmpty());
  ASSERT_EQ(offline->ListView1->Count(), 2);
  EXPECT_EQ(offline->ListView1->Row(1).caption, "EUR up");
  EXPECT_EQ(offline->StatusBar1->currentMessage().toStdString(),
            "offline: as fetched at " + Kept(FirstFeed(offline->Endpoints())));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
