#pragma once

#include <juce_graphics/juce_graphics.h>

/** A rounded-rectangle outline kept from one paint to the next: made again only when the area,
    the corner size or the set of rounded corners changes, so that painting a widget whose shape
    has not changed builds no path. With every corner rounded, filling it draws exactly what
    fillRoundedRectangle draws with the same arguments. */
class RoundedPathCache
{
public:
    /** The outline of `area` with the flagged corners rounded by `cornerSize`; a plain rectangle
        when the corner size is not above 0 or no corner is flagged. The reference stays valid
        until the next call. */
    const juce::Path& get (juce::Rectangle<float> area, float cornerSize,
                           bool topLeft = true, bool topRight = true, bool bottomLeft = true, bool bottomRight = true);

    /** How many times the outline was made (each a new area, size or set of corners). */
    int builds() const noexcept { return buildCount; }

private:
    juce::Path path;
    juce::Rectangle<float> builtArea;
    float builtCornerSize = 0.0f;
    int builtCorners = -1;
    int buildCount = 0;
};
