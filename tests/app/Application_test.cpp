#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <stdexcept>

#include "tests/app/ErrorBoxRecorder.h"
#include "widgets/ErrorText.h"

// The last byte decides: ")" (0x29) and "!" (0x21) sort before "." (0x2E) and get no stop. The
// last byte of "ž" is 0xBE, which sorts after it only when compared as unsigned.
TEST(FullStopRule, AppendsAStopOnlyAfterCharactersThatSortAfterIt) {
  struct Case {
    const char* name;
    std::string message;
    std::string shown;
  } cases[] = {
      {"letter", "Cannot open file x", "Cannot open file x."},
      {"digit", "Line too long on line 1", "Line too long on line 1."},
      {"exclamation", "Chyba připojení!!", "Chyba připojení!!"},
      {"stop", "Done.", "Done."},
      {"parenthesis", "List index out of bounds (5)", "List index out of bounds (5)"},
      {"non-ascii last byte", "Soubor chybně uložen ž", "Soubor chybně uložen ž."},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithFullStop(c.message), c.shown);
  }
}

namespace {

// An object whose handling of one event ends with an error that no guard stops.
class TUnguarded : public QObject {
 public:
  static constexpr QEvent::Type kFailing = QEvent::User;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == kFailing) throw std::runtime_error("Bad price");
    return QObject::event(e);
  }
};

}  // namespace

TEST(TopLevelHandler, StopsAnErrorThatNoGuardStoppedAndShowsItsMessage) {
  ErrorBoxRecorder box;
  TUnguarded target;
  QEvent failing(TUnguarded::kFailing);
  EXPECT_TRUE(QCoreApplication::sendEvent(&target, &failing));

  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].title, "Dravelt");
  EXPECT_EQ(box.shown[0].message, "Bad price.");
}
