/*
 * Checks a holder that builds its widget when shown: a failed attempt is reported in the error
 * box, leaves it unbuilt and is repeated at the next show.
 */
#include "widgets/DeferredWidget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>

#include "tests/app/ErrorBoxRecorder.h"
#include "text/ActionError.h"

using ::testing::ElementsAre;

TEST(DeferredWidget, AControlThatCannotBeBuiltIsToldInTheBoxAndTriedAgainAtTheNextShow) {
  ErrorBoxRecorder errors;
  int tries = 0;
  TDeferredWidget holder([&]() -> QWidget* {
    if (++tries == 1) throw EActionError("Cannot load the rate chart: no module");
    return new QLabel("chart");
  });
  holder.show();
  EXPECT_FALSE(holder.IsBuilt());
  EXPECT_THAT(errors.Messages(), ElementsAre("Cannot load the rate chart: no module."));
  // Showing a widget that is already visible does nothing, so it is hidden first.
  holder.hide();
  holder.show();
  ASSERT_TRUE(holder.IsBuilt());
  EXPECT_EQ(tries, 2);
  EXPECT_TRUE(holder.Widget()->isVisible());
}
