/*
 * Rebuilds the outline only when a request differs from the last one; it holds a single path, so
 * alternating between two shapes rebuilds on every call.
 */
#include "RoundedPathCache.h"

const juce::Path& RoundedPathCache::get (juce::Rectangle<float> area, float cornerSize,
                                         bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    // One bit per corner gives 0 to 15, so the initial builtCorners of -1 forces the first build.
    const auto corners = (topLeft ? 1 : 0) | (topRight ? 2 : 0) | (bottomLeft ? 4 : 0) | (bottomRight ? 8 : 0);

    if (corners == builtCorners && area == builtArea && juce::exactlyEqual (cornerSize, builtCornerSize))
        return path;

    path.clear();

    if (cornerSize > 0.0f && corners != 0)
        path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), cornerSize, cornerSize,
                                  topLeft, topRight, bottomLeft, bottomRight);
    else
        path.addRectangle (area);

    builtArea = area;
    builtCornerSize = cornerSize;
    builtCorners = corners;
    ++buildCount;
    return path;
}
