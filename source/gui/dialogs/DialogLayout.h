#pragma once

#include <juce_graphics/juce_graphics.h>

namespace VeyDialog
{
/** Where the children of a dialog content go, for a content of a given size. Integer division
    throughout; the contents' resized overrides only apply these. */
struct DialogLayout
{
    juce::Rectangle<int> brandLabel, titleLabel, messageLabel, textEditor, confirmButton, cancelButton;
};

/** ConfirmContent: header row, message, and the buttons 12 px above the bottom, the confirm
    button alone and centred when the cancel button is hidden. brandWidth is the brand text's
    one-line width (measureTextWidth). */
DialogLayout confirmLayout (int width, int height, int brandWidth, bool cancelVisible);

/** TextInputContent, single- or multi-line. */
DialogLayout textInputLayout (int width, int height, int brandWidth, bool singleLine);

/** PresetNameContent: message and field centred as one block between header and buttons. */
DialogLayout presetNameLayout (int width, int height, int brandWidth);

/** Bounds of a content of the given size centred in a host; a size that is not positive counts
    as 480 x 384. */
juce::Rectangle<int> centredContentBounds (int hostWidth, int hostHeight, int contentWidth, int contentHeight);
}
