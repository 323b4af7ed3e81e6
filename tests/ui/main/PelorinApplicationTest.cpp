// An error that escapes an event handler is shown and the program goes on.
#include "ui/main/PelorinApplication.h"

#include "support/DialogRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(PelorinApplication, AnEscapingErrorIsShownAsAWarningAndDeliveryGoesOn)
{
    // Two OK answers are queued, one for each warning dialog raised by the two throwing handlers
    // below; each throwing call returns false.
    DialogRecorder::current().ok().ok();
    EXPECT_FALSE(
        PelorinApplication::deliverGuarded([]() -> bool { throw std::runtime_error("corrupt project"); }));
    // A thrown value that is not a std::exception has no message to show, so it gets the generic
    // text checked at index 1.
    EXPECT_FALSE(PelorinApplication::deliverGuarded([]() -> bool { throw 7; }));
    EXPECT_TRUE(PelorinApplication::deliverGuarded([] { return true; }));
    // Exactly two dialogs, since the handler that returns normally shows none.
    ASSERT_EQ(DialogRecorder::current().shown().size(), 2);
    EXPECT_EQ(DialogRecorder::current().shown().at(0).kind, QStringLiteral("warning"));
    EXPECT_EQ(DialogRecorder::current().shown().at(0).text, QStringLiteral("corrupt project"));
    EXPECT_EQ(DialogRecorder::current().shown().at(1).text, QStringLiteral("An unexpected error occurred."));
}
