/*
 * Checks that DialogFilter turns a description|pattern filter string into the double-semicolon
 * form: one group per pair, each description followed by its patterns in brackets. Each case
 * compares the converted text of one input with the expected text, and SCOPED_TRACE names the
 * input that failed.
 */
#include "platform/core/DialogFilter.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogFilterTest, PairsBecomeTheFileDialogsForm)
{
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"Comma Delimited Files (*.csv)|*.CSV|All Files|*.*",
         "Comma Delimited Files (*.csv *.CSV);;All Files (*.*)"},
        {"HTML Website Files (*.HTML)|*.HTML|All Files|*.*",
         "HTML Website Files (*.HTML *.html);;All Files (*.*)"},
        {"Pelorin Products Filter File (*KSDF)|*KSDF|All Files|*.*",
         "Pelorin Products Filter File (*KSDF *ksdf);;All Files (*.*)"},
        {"Pelorin 2 Shopify Reviews Import File (*.psri)|*.PSRI|All Files|*.*",
         "Pelorin 2 Shopify Reviews Import File (*.psri *.PSRI);;All Files (*.*)"},
        {"Pelorin Product Search Project File (*.plpf)|*.PLPF|Pelorin Bestseller Project File "
         "(*.plbs)|*.PLBS",
         "Pelorin Product Search Project File (*.plpf *.PLPF);;Pelorin Bestseller Project File (*.plbs "
         "*.PLBS)"},
        // Patterns only after the "|", several of them, blanks around.
        {"Pictures|*.JPG; *.png|All Files|*.*", "Pictures (*.JPG *.png *.jpg);;All Files (*.*)"},
        // A bracket inside the description is part of its text.
        {"Reviews (old) export|*.txt", "Reviews (old) export (*.txt)"},
        {"Text Files (*.txt)|*.TXT|Dangling", "Text Files (*.txt *.TXT)"},
        {"", ""},
    };
    // The expected strings show the rules at work. An all-uppercase pattern gains its lowercase
    // twin when that twin is missing (*.HTML adds *.html, *.JPG adds *.jpg). A pattern already
    // given in both cases is not repeated, *.* stays as it is, and a trailing description with no
    // pattern is dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(DialogFilter(u(c.given)), u(c.shown));
    }
}
} // namespace
