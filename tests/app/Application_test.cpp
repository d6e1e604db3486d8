#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "widgets/ErrorText.h"
#include "tests/app/ErrorBoxRecorder.h"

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

TEST(TopLevelHandler, ShowsTheMessageOfAnErrorThatEndsAClickHandler) {
  ErrorBoxRecorder box;
  QPushButton button;
  bool after = false;
  QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("Bad price"); });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  after = true;

  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].title, "Dravelt");
  EXPECT_EQ(box.shown[0].message, "Bad price.");
  EXPECT_TRUE(after);
}
