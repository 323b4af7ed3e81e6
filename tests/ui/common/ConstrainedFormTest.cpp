/*
 * Checks that size and position limits are applied the same way by TFormConstraints::clamp and by
 * TConstrainedForm::SetBounds on a real form. A limit of zero or below counts as no limit. The
 * minimum is applied before the maximum, so a maximum below its minimum wins. One table drives
 * both routes. Further tests check that a new form starts with all limits at zero and that the
 * size limits also become the widget's minimum and maximum size, which binds plain resizes.
 */
#include "ui/common/ConstrainedForm.h"

#include <gtest/gtest.h>

namespace {
// limits is applied to request, and the result must equal expected.
struct BoundsCase {
    const char* name;
    TFormConstraints limits;
    QRect request;
    QRect expected;
};

// Fields not set here keep the value {} gives them, which the "no limits" case treats as no limit.
TFormConstraints limits(int minWidth, int maxWidth, int minHeight = 0, int maxHeight = 0)
{
    TFormConstraints c;
    c.MinWidth = minWidth;
    c.MaxWidth = maxWidth;
    c.MinHeight = minHeight;
    c.MaxHeight = maxHeight;
    return c;
}

TFormConstraints positionLimits(int minLeft, int maxLeft, int minTop, int maxTop)
{
    TFormConstraints c;
    c.MinLeft = minLeft;
    c.MaxLeft = maxLeft;
    c.MinTop = minTop;
    c.MaxTop = maxTop;
    return c;
}

// Trace for "max below min wins (small)": the width 500 is raised to the minimum 800, then lowered
// to the maximum 600. For "position limits", left 10 is raised to 50, top 300 is lowered to 100,
// and a minTop of 0 sets no limit.
const BoundsCase kCases[] = {
    {"no limits", {}, {10, 20, 500, 400}, {10, 20, 500, 400}},
    {"min width raises", limits(700, 0), {10, 20, 500, 400}, {10, 20, 700, 400}},
    {"min width keeps larger", limits(700, 0), {10, 20, 900, 400}, {10, 20, 900, 400}},
    {"max below min wins (small)", limits(800, 600), {10, 20, 500, 400}, {10, 20, 600, 400}},
    {"max below min wins (between)", limits(800, 600), {10, 20, 700, 400}, {10, 20, 600, 400}},
    {"max below min wins (large)", limits(800, 600), {10, 20, 900, 400}, {10, 20, 600, 400}},
    {"height limits", limits(0, 0, 300, 350), {10, 20, 500, 200}, {10, 20, 500, 300}},
    {"height max", limits(0, 0, 300, 350), {10, 20, 500, 999}, {10, 20, 500, 350}},
    {"negative limits are none", limits(-5, -1, -700, -2), {10, 20, 500, 400}, {10, 20, 500, 400}},
    {"position limits", positionLimits(50, 900, 0, 100), {10, 300, 500, 400}, {50, 100, 500, 400}},
    {"position max", positionLimits(50, 900, 0, 100), {1000, 30, 500, 400}, {900, 30, 500, 400}},
};

class SetBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

// The pure clamp and the form's real geometry after SetBounds must agree case by case.
TEST_P(SetBoundsTest, ClampsMinimumBeforeMaximum)
{
    const BoundsCase& c = GetParam();
    EXPECT_EQ(c.limits.clamp(c.request), c.expected);

    TConstrainedForm form;
    form.setConstraints(c.limits);
    form.SetBounds(c.request.left(), c.request.top(), c.request.width(), c.request.height());
    EXPECT_EQ(QRect(form.pos(), form.size()), c.expected);
}

// Test names may hold only letters, digits and underscores, so "max below min wins (small)"
// becomes "max_below_min_wins__small_".
INSTANTIATE_TEST_SUITE_P(Limits, SetBoundsTest, ::testing::ValuesIn(kCases), [](const auto& testInfo) {
    std::string name = testInfo.param.name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST(ConstrainedForm, StartsWithoutLimits)
{
    TConstrainedForm form;
    const TFormConstraints& c = form.Constraints();
    for (int v : {c.MaxHeight, c.MaxLeft, c.MaxWidth, c.MaxTop, c.MinHeight, c.MinLeft, c.MinWidth, c.MinTop})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(form.isWindow());
}

// A maximum of 0 becomes QWIDGETSIZE_MAX, and resize(400, 900) is then held to 700x800 by the
// widget's own limits.
TEST(ConstrainedForm, SizeLimitsAlsoBindResizesOutsideSetBounds)
{
    TConstrainedForm form;
    form.setConstraints(limits(700, 0, 500, 800));
    EXPECT_EQ(form.minimumSize(), QSize(700, 500));
    EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, 800));
    form.resize(400, 900);
    EXPECT_EQ(form.size(), QSize(700, 800));

    // A maximum below its minimum wins here too; removing the limits frees the window again.
    form.setConstraints(limits(800, 600));
    // With a minimum of 800 and a maximum of 600, both widget limits end at 600.
    EXPECT_EQ(form.minimumWidth(), 600);
    EXPECT_EQ(form.maximumWidth(), 600);
    // Empty constraints lift both widget limits, so the small resize below is kept as asked.
    form.setConstraints({});
    form.resize(300, 200);
    EXPECT_EQ(form.size(), QSize(300, 200));
}
} // namespace
