/*
 * Computes the rectangles of the dialog contents from plain sizes, without touching a component.
 * Each layout function caps the header height, then places the header row, the message, a text
 * field if it has one, and the button pair. Label and field sizes are clamped at zero, but button
 * positions are not, so a very small content can give them negative coordinates.
 */
#include "gui/dialogs/DialogLayout.h"

#include <algorithm>

namespace VeyDialog
{
namespace
{
constexpr int buttonWidth = 128, buttonHeight = 32, buttonGap = 20, buttonBottomSpace = 12;

/** The header row at (12, 6): the brand at its text width, the title taking the rest. */
void placeHeader (DialogLayout& layout, int width, int headerHeight, int brandWidth)
{
    // With width 480 and a brand 100 wide, the row is 456 and the title gets 356 from x = 112. A
    // brand wider than the row leaves the title no width.
    const auto rowWidth = std::max (0, width - 24);
    const auto rowHeight = std::max (0, headerHeight - 12);
    const auto brand = std::min (rowWidth, brandWidth);

    layout.brandLabel = { 12, 6, brand, rowHeight };
    layout.titleLabel = { 12 + brand, 6, rowWidth - brand, rowHeight };
}

/** The two buttons side by side, centred, 12 px above the bottom. */
void placeButtonPair (DialogLayout& layout, int width, int height)
{
    const auto y = height - buttonHeight - buttonBottomSpace;
    // At width 480 the pair takes 276, so confirm starts at 102 and cancel at 250.
    const auto x0 = (width - (2 * buttonWidth + buttonGap)) / 2;

    layout.confirmButton = { x0, y, buttonWidth, buttonHeight };
    layout.cancelButton = { x0 + buttonWidth + buttonGap, y, buttonWidth, buttonHeight };
}
}

DialogLayout confirmLayout (int width, int height, int brandWidth, bool cancelVisible)
{
    DialogLayout layout;
    const auto header = std::min (height, 40);

    placeHeader (layout, width, header, brandWidth);
    // At 480 x 180 the message runs from y = 46 to 114, above buttons that start at 136.
    layout.messageLabel = { 14, header + 6, std::max (0, width - 28), std::max (0, std::min (height - header, 80) - 12) };
    placeButtonPair (layout, width, height);

    // At width 480 the lone button moves from x = 102 to 176.
    if (! cancelVisible)
        layout.confirmButton.setX ((width - buttonWidth) / 2);

    return layout;
}

DialogLayout textInputLayout (int width, int height, int brandWidth, bool singleLine)
{
    DialogLayout layout;
    const auto header = std::min (height, 48);
    const auto messageSpace = std::min (height - header, 40);
    const auto rest = height - header - messageSpace;
    const auto top = header + messageSpace;
    const auto fieldWidth = std::max (0, width - 48);

    placeHeader (layout, width, header, brandWidth);
    layout.messageLabel = { 12, header + 6, std::max (0, width - 24), std::max (0, messageSpace - 12) };

    // At height 300 a single line spans y = 88 to 120; a multi-line field spans 94 to 222, with
    // the buttons at 256.
    if (singleLine)
        layout.textEditor = { 24, top, fieldWidth, std::max (0, std::min (rest, 32)) };
    else
        layout.textEditor = { 24, top + 6, fieldWidth, std::max (0, std::min (rest, height - 160) - 12) };

    placeButtonPair (layout, width, height);
    return layout;
}

DialogLayout presetNameLayout (int width, int height, int brandWidth)
{
    DialogLayout layout;
    const auto header = std::min (height, 48);
    const auto buttonsTop = height - buttonHeight - buttonBottomSpace;
    // The 60 covers a 6 px lead, the 16 px message, a 6 px gap and the 32 px field. At height 200
    // the space is 108, the margin 24, and the field ends at 132, 24 above the buttons.
    const auto margin = std::max (0, (std::max (0, buttonsTop - header) - 60) / 2);

    placeHeader (layout, width, header, brandWidth);
    layout.messageLabel = { 12, header + 6 + margin, std::max (0, width - 24), 16 };
    layout.textEditor = { 24, header + 28 + margin, std::max (0, width - 48), 32 };
    placeButtonPair (layout, width, height);
    return layout;
}

juce::Rectangle<int> centredContentBounds (int hostWidth, int hostHeight, int contentWidth, int contentHeight)
{
    const auto w = contentWidth > 0 ? contentWidth : 480;
    const auto h = contentHeight > 0 ? contentHeight : 384;
    // A content larger than its host gets a negative origin and overhangs both sides about
    // equally.
    return { (hostWidth - w) / 2, (hostHeight - h) / 2, w, h };
}
}
