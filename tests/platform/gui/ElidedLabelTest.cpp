#include "platform/gui/ElidedLabel.h"

#include <QTest>

#include <gtest/gtest.h>

// A text too long for the label ends in "…" within its width and is whole in the tooltip; one that
// fits, or fits again after a resize, shows whole without a tooltip.
TEST(ElidedLabel, CutsALongTextAtTheEndAndShowsItWholeAsTooltip)
{
    ElidedLabel label;
    const QString text =
        QStringLiteral("3 of 12 links were not found; 2 of 12 links did not answer within the time-out");
    const int whole = label.fontMetrics().horizontalAdvance(text);
    label.resize(whole / 2, 20);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));

    label.setText(text);
    EXPECT_EQ(label.text(), text);
    EXPECT_TRUE(label.shownText().endsWith(u'…')) << label.shownText().toStdString();
    EXPECT_TRUE(text.startsWith(label.shownText().chopped(1)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.shownText()), label.width());
    EXPECT_EQ(label.toolTip(), text);
    EXPECT_LT(label.minimumSizeHint().width(), whole / 2);

    label.resize(whole + 20, 20);
    EXPECT_EQ(label.shownText(), text);
    EXPECT_TRUE(label.toolTip().isEmpty());

    label.resize(whole / 2, 20);
    label.setText(QStringLiteral("Done"));
    EXPECT_EQ(label.shownText(), QStringLiteral("Done"));
    EXPECT_TRUE(label.toolTip().isEmpty());

    label.setText(text);
    label.clear();
    EXPECT_TRUE(label.shownText().isEmpty());
    EXPECT_TRUE(label.toolTip().isEmpty());
}
