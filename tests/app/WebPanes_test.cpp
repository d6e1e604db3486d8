#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "app/WebPane.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The engine starts its processes on the first page; later loads are quick.
constexpr int kLoadWait = 60000;

struct Page {
  const char* name;
  const char* button;
  const char* pane;
  const char* target;  // path and query the pane asks the server for
  const char* title;
};

// The six buttons' pages: every site of the window at one loopback server.
const Page kPages[] = {
    {"Index", "Button5", "WebBrowser1", "/indices/major-indices", "Major indices"},
    {"ForexFactory", "Button6", "WebBrowser1", "/", "Forex Factory"},
    {"LatestNews", "Button7", "WebBrowser1", "/news", "News"},
    {"LiveRates", "Button8", "WebBrowser1", "/currencies/live-currency-cross-rates", "Cross rates"},
    {"EurUsdChart", "Button9", "WebBrowser2", "/chart/?symbol=FX:EURUSD", "EUR/USD chart"},
    {"DukasCopy", "Button10", "WebBrowser2",
     "/2.0/?path=chart/index&showUI=true&presentationType=candle&instrument=EUR/USD&period=5"
     "&offerSide=BID&timezone=0&live=true&lang=en",
     "Chart service"},
};

void PrintTo(const Page& p, std::ostream* os) { *os << p.name; }

const Page& PageOf(const std::string& name) {
  for (const Page& p : kPages) {
    if (p.name == name) return p;
  }
  throw std::logic_error("no page " + name);
}

// The icon link keeps the engine from asking for /favicon.ico, so the log holds pages only.
std::string Html(const char* title) {
  return std::string("<html><head><title>") + title +
         "</title><link rel=\"icon\" href=\"data:,\"></head><body>" + title + "</body></html>";
}

// One server for the whole run, never stopped: the engine keeps its connections open,
// and stopping a server waits them out for seconds.
LoopbackServer& Server() {
  static LoopbackServer* server = [] {
    auto* s = new LoopbackServer;
    for (const Page& p : kPages) s->Serve(QUrl(p.target).path().toStdString(), Html(p.title));
    return s;
  }();
  return *server;
}

class WebPanes : public ::testing::Test {
 protected:
  WebPanes()
      : logged_(Server().Requests().size()), form_(EndpointsAt(Server().Base()), dir_.Folder()) {
    form_.show();
  }

  TWebPane* Pane(const char* name) { return form_.findChild<TWebPane*>(name); }

  // Clicks `button` as the user does and waits until its pane has loaded; returns whether
  // the page loaded.
  bool Press(const Page& p) {
    auto* button = form_.findChild<QPushButton*>(p.button);
    form_.PageControl1->setCurrentWidget(button->parentWidget()->parentWidget());
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget* view = Pane(p.pane)->View();
    if (!view) {
      ADD_FAILURE() << p.button << " made no view in " << p.pane;
      return false;
    }
    QSignalSpy finished(view, SIGNAL(loadFinished(bool)));
    if (!finished.wait(kLoadWait)) ADD_FAILURE() << p.pane << " never finished loading";
    return !finished.isEmpty() && finished.first().first().toBool();
  }

  static QString Title(TWebPane* pane) { return pane->View()->property("title").toString(); }
  static QUrl Url(TWebPane* pane) { return pane->View()->property("url").toUrl(); }

  // What the panes asked the server for since the mark (the test's start by default).
  std::vector<std::string> Requests() const {
    const std::vector<std::string> all = Server().Requests();
    return {all.begin() + static_cast<std::ptrdiff_t>(logged_), all.end()};
  }
  void Mark() { logged_ = Server().Requests().size(); }

  std::size_t logged_;
  TempDir dir_;
  ErrorBoxRecorder errors_;
  TForm1 form_;
};

class EachButton : public WebPanes, public ::testing::WithParamInterface<Page> {};

TEST_P(EachButton, LoadsItsPageIntoItsOwnPane) {
  const Page& p = GetParam();
  TWebPane* pane = Pane(p.pane);
  TWebPane* other = Pane(p.pane == std::string("WebBrowser1") ? "WebBrowser2" : "WebBrowser1");
  EXPECT_EQ(pane->View(), nullptr) << "a pane stays blank until its first press";

  ASSERT_TRUE(Press(p));

  EXPECT_THAT(Requests(), ElementsAre(p.target));
  EXPECT_EQ(Title(pane), p.title);
  EXPECT_EQ(Url(pane), QUrl(QString::fromStdString(Server().Url(p.target))));
  EXPECT_EQ(other->View(), nullptr);
  EXPECT_THAT(errors_.Messages(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pages, EachButton, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebPanes, APressOnOneTabLeavesTheOtherTabsPageUntouched) {
  struct Case {
    const char* name;
    const char* first;   // loads the page that must stay
    const char* second;  // a press on the other tab
  } cases[] = {{"chart press, inet page stays", "LatestNews", "DukasCopy"},
               {"inet press, chart page stays", "EurUsdChart", "LiveRates"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Page& kept = PageOf(c.first);
    const Page& pressed = PageOf(c.second);
    ASSERT_TRUE(Press(kept));
    QWidget* keptView = Pane(kept.pane)->View();
    const QUrl keptUrl = Url(Pane(kept.pane));
    QSignalSpy keptStarted(keptView, SIGNAL(loadStarted()));
    Mark();

    ASSERT_TRUE(Press(pressed));

    EXPECT_THAT(Requests(), ElementsAre(pressed.target));
    EXPECT_EQ(Title(Pane(pressed.pane)), pressed.title);
    EXPECT_EQ(keptStarted.count(), 0);
    EXPECT_EQ(Pane(kept.pane)->View(), keptView);
    EXPECT_EQ(Url(Pane(kept.pane)), keptUrl);
    EXPECT_EQ(Title(Pane(kept.pane)), kept.title);
  }
}

TEST_F(WebPanes, PressingTheSameButtonTwiceLoadsTheSamePageAgainInTheSameView) {
  const Page& p = PageOf("Index");
  ASSERT_TRUE(Press(p));
  QWidget* view = Pane(p.pane)->View();

  ASSERT_TRUE(Press(p));

  EXPECT_EQ(Pane(p.pane)->View(), view);
  EXPECT_THAT(Requests(), ElementsAre(p.target, p.target));
  EXPECT_EQ(Title(Pane(p.pane)), p.title);
}

TEST(WebPaneErrors, AHostThatRefusesConnectionsShowsTheEnginesErrorPageAndNoMessageBox) {
  std::string refusing;
  {
    LoopbackServer closed;  // its port is free again once it is gone
    refusing = closed.Base();
  }
  TempDir dir;
  ErrorBoxRecorder errors;
  TForm1 form(EndpointsAt(refusing), dir.Folder());
  form.show();
  form.PageControl1->setCurrentWidget(form.TabSheet3);

  QTest::mouseClick(form.Button9, Qt::LeftButton);
  QWidget* view = form.WebBrowser2->View();
  ASSERT_NE(view, nullptr);
  QSignalSpy finished(view, SIGNAL(loadFinished(bool)));
  ASSERT_TRUE(finished.wait(kLoadWait));

  EXPECT_FALSE(finished.first().first().toBool());
  EXPECT_EQ(view->property("url").toUrl(),
            QUrl(QString::fromStdString(refusing + "/chart/?symbol=FX:EURUSD")));
  // The engine's error page is titled with the host it could not reach.
  EXPECT_EQ(view->property("title").toString(), "127.0.0.1");
  EXPECT_THAT(errors.Messages(), IsEmpty());
}

}  // namespace
