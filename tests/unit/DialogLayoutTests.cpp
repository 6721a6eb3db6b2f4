// The dialog contents' layout rules, at their own sizes and at sizes too small for them.
#include <gtest/gtest.h>

#include "gui/dialogs/DialogLayout.h"

using R = juce::Rectangle<int>;
using VeyDialog::DialogLayout;

namespace
{
// Fixed here so the expected rectangles don't depend on font metrics. With the 12 pixel left
// margin, the title starts at 12 + 70 = 82.
constexpr int brandWidth = 70;

// Non-fatal checks, so one run reports each rectangle that differs.
void expectLayout (const DialogLayout& actual, const DialogLayout& expected)
{
    EXPECT_EQ (actual.brandLabel, expected.brandLabel);
    EXPECT_EQ (actual.titleLabel, expected.titleLabel);
    EXPECT_EQ (actual.messageLabel, expected.messageLabel);
    EXPECT_EQ (actual.textEditor, expected.textEditor);
    EXPECT_EQ (actual.confirmButton, expected.confirmButton);
    EXPECT_EQ (actual.cancelButton, expected.cancelButton);
}
}

TEST (DialogLayout, ContentsAtTheirOwnSizes)
{
    struct Case
    {
        const char* name;
        DialogLayout actual, expected;
    };

    // The expected numbers follow from the widths: two 128 pixel buttons with a 20 pixel gap take
    // 276, so in 480 the first starts at (480 - 276) / 2 = 102 and the second at 250. A lone
    // button starts at (480 - 128) / 2 = 176, while the cancel rectangle keeps its two-button
    // place. In these cases the buttons start 44 above the bottom edge.
    const Case cases[] {
        { "confirmation", VeyDialog::confirmLayout (480, 180, brandWidth, true),
          { R (12, 6, 70, 28), R (82, 6, 386, 28), R (14, 46, 452, 68), {}, R (102, 136, 128, 32), R (250, 136, 128, 32) } },
        { "message box, one centred button", VeyDialog::confirmLayout (480, 180, brandWidth, false),
          { R (12, 6, 70, 28), R (82, 6, 386, 28), R (14, 46, 452, 68), {}, R (176, 136, 128, 32), R (250, 136, 128, 32) } },
        { "multi-line text input", VeyDialog::textInputLayout (480, 384, brandWidth, false),
          { R (12, 6, 70, 36), R (82, 6, 386, 36), R (12, 54, 456, 28), R (24, 94, 432, 212), R (102, 340, 128, 32), R (250, 340, 128, 32) } },
        { "single-line text input", VeyDialog::textInputLayout (480, 384, brandWidth, true),
          { R (12, 6, 70, 36), R (82, 6, 386, 36), R (12, 54, 456, 28), R (24, 88, 432, 32), R (102, 340, 128, 32), R (250, 340, 128, 32) } },
        { "preset name", VeyDialog::presetNameLayout (480, 192, brandWidth),
          { R (12, 6, 70, 36), R (82, 6, 386, 36), R (12, 74, 456, 16), R (24, 96, 432, 32), R (102, 148, 128, 32), R (250, 148, 128, 32) } },
    };

    for (const auto& c : cases)
    {
        // The comparisons sit in a shared helper, so the case name is what tells one failure from
        // another.
        SCOPED_TRACE (c.name);
        expectLayout (c.actual, c.expected);
    }
}

TEST (DialogLayout, TooSmallContentsGetNoNegativeSizes)
{
    // Widths 0 and 20 are below the 24 pixels of side margins, so the brand must shrink to nothing
    // there; at 100 the header row has 76, enough for the full 70.
    for (const auto size : { R (0, 0, 0, 0), R (0, 0, 20, 10), R (0, 0, 100, 60) })
    {
        SCOPED_TRACE (size.toString());

        for (const auto& layout : { VeyDialog::confirmLayout (size.getWidth(), size.getHeight(), brandWidth, true),
                                    VeyDialog::textInputLayout (size.getWidth(), size.getHeight(), brandWidth, true),
                                    VeyDialog::textInputLayout (size.getWidth(), size.getHeight(), brandWidth, false),
                                    VeyDialog::presetNameLayout (size.getWidth(), size.getHeight(), brandWidth) })
        {
            // The button rectangles are not part of this check.
            for (const auto& r : { layout.brandLabel, layout.titleLabel, layout.messageLabel, layout.textEditor })
            {
                EXPECT_GE (r.getWidth(), 0);
                EXPECT_GE (r.getHeight(), 0);
            }

            // The brand never takes more than the header row.
            EXPECT_LE (layout.brandLabel.getWidth(), std::max (0, size.getWidth() - 24));
        }
    }
}

TEST (DialogLayout, ContentIsCentredInTheHost)
{
    // Half the spare space goes on each side: (512 - 480) / 2 = 16 and (528 - 180) / 2 = 174.
    EXPECT_EQ (VeyDialog::centredContentBounds (512, 528, 480, 180), R (16, 174, 480, 180));
    EXPECT_EQ (VeyDialog::centredContentBounds (512, 528, 480, 192), R (16, 168, 480, 192));

    // A size that is not positive counts as 480 x 384, dimension by dimension.
    EXPECT_EQ (VeyDialog::centredContentBounds (512, 528, 0, 0), R (16, 72, 480, 384));
    // Only the bad height is replaced: the width stays 300, giving x = (512 - 300) / 2 = 106, and
    // the height becomes 384, giving y = 72.
    EXPECT_EQ (VeyDialog::centredContentBounds (512, 528, 300, -5), R (106, 72, 300, 384));

    // A host smaller than the content: rounded toward zero, as C++ divides.
    EXPECT_EQ (VeyDialog::centredContentBounds (100, 100, 480, 181), R (-190, -40, 480, 181));
}
