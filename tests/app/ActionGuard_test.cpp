#include "widgets/ActionGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <stdexcept>

#include "app/TForm1.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "text/ActionError.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The leak checker's verdict on the process so far: true when it found memory that nothing
// points to any more. Always false in a build without it.
bool LeaksFound() {
#if defined(__SANITIZE_ADDRESS__)
  return __lsan_do_recoverable_leak_check() != 0;
#else
  return false;
#endif
}

}  // namespace

TEST(ActionGuard, AnErrorEndsTheActionInItsBoxAndACancelInSilence) {
  const struct {
    const char* name;
    std::function<void()> action;
    std::vector<std::string> shown;
  } cases[] = {
      {"action error", [] { throw EActionError("Chyba připojení!!"); }, {"Chyba připojení!!"}},
      {"other error",
       [] { throw std::out_of_range("Grid index out of range (3, 4)"); },
       {"Grid index out of range (3, 4)"}},
      {"not an exception class", [] { throw 42; }, {"Unknown error."}},
      {"cancel", [] { throw EActionCancelled("Download cancelled."); }, {}},
      {"no error", [] {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ErrorBoxRecorder box;
    QPushButton button;
    bool after = false;
    QObject::connect(&button, &QPushButton::clicked, Guarded(c.action));
    QObject::connect(&button, &QPushButton::clicked, [&] { after = true; });
    QTest::mouseClick(&button, Qt::LeftButton);

    EXPECT_EQ(box.Messages(), c.shown);
    for (const auto& shown : box.shown) EXPECT_EQ(shown.title, "Dravelt");
    EXPECT_TRUE(after) << "the click's other slots still ran: nothing unwound through Qt";
  }
}

// Under the project's sanitizer build (DRAVELT_SANITIZE=address) the leak checker looks at the
// process after an error box and a cancel of the real window; elsewhere the actions run alone.
TEST(ActionGuard, AnErrorBoxAndACancelLeaveNoLeak) {
  ErrorBoxRecorder box;
  LoopbackServer server;
  TempDir dir;
  {
    auto refused = std::make_unique<LoopbackServer>();
    const TEndpoints gone = EndpointsAt(refused->Base());
    refused.reset();
    TForm1 form(gone, dir.Folder());
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_THAT(box.Messages(), ElementsAre("Chyba připojení!!"));
  }
  {
    TForm1 form(EndpointsAt(server.Base()), dir.Folder());
    const std::string path =
        QUrl(QString::fromStdString(FeedAddresses(form.Endpoints()).front())).path().toStdString();
    server.Stall(path, "<rss>");
    QTimer escape;
    escape.setInterval(10);
    QObject::connect(&escape, &QTimer::timeout, [&] {
      if (server.Requests().empty()) return;
      escape.stop();
      QTest::keyClick(form.ComboBox1, Qt::Key_Escape);
    });
    escape.start();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.StatusBar1->currentMessage(), "Download cancelled.");
  }
  EXPECT_THAT(box.Messages(), ElementsAre("Chyba připojení!!")) << "the cancel shows no box";
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(LeaksFound());
}
