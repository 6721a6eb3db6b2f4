#pragma once

#include <juce_graphics/juce_graphics.h>

/** Stack Blur (the 8-bit integer algorithm with its multiplier and shift tables) in place: rows
    left to right, then columns top to bottom; edges repeat the outermost pixel. Channels are
    blurred independently; the variants differ in bytes per pixel, and an image whose pixels are
    smaller than the variant's is left alone. The radius is capped at StackBlur::maxRadius; 0 does
    nothing. Costs the same per pixel whatever the radius. */
namespace StackBlur
{
    /** The largest radius the tables cover. */
    inline constexpr unsigned maxRadius = 254;

    /** The published multiplier table: (sum × multiplier[r]) >> shift[r] ≈ sum / (r + 1)². */
    extern const unsigned short multiplierTable[255];
    /** The published shift table. */
    extern const unsigned char shiftTable[255];
}

/** Four bytes per pixel (JUCE's premultiplied ARGB, alpha included). */
void stackBlurARGB (juce::Image& image, unsigned radius);
/** Three bytes per pixel. */
void stackBlurRGB (juce::Image& image, unsigned radius);
/** One byte per pixel. */
void stackBlurSingleChannel (juce::Image& image, unsigned radius);
