#pragma once

#include <juce_graphics/juce_graphics.h>

/** The toolkit's named colours, shared by the widgets, the dialogs and the editor.

    Most are ARGB texts of eight hexadecimal digits; a painting function turns each one it uses
    into a juce::Colour once, in a function-level static:

        static const auto ink = juce::Colour::fromString (UiColours::ink);

    The last three are plain ARGB numbers: juce::Colour (UiColours::accent). */
namespace UiColours
{
    /** Bar-button text when idle and its dark outline; dimmed callout action row. */
    inline constexpr const char* ink = "FF1C1C1C";
    /** Filled bar-button style, meter background, zero delay control, dialog text box. */
    inline constexpr const char* panelDark = "FF2D2D2D";
    /** Idle fill of the hover-fill bar button, scrollbar tracks, preset list. */
    inline constexpr const char* panel = "FF383838";
    /** Plain bar-button fill, dialog window background, base of the preset callout panel. */
    inline constexpr const char* panelLight = "FF4C4C4C";
    /** Delay-control body while its value is not zero. */
    inline constexpr const char* textSoft = "FFE6E7E8";
    /** Lit bar-button text, dialog brand and title text. */
    inline constexpr const char* cream = "FFF2F0E9";
    /** Bar-button hover outline and filled-style text. */
    inline constexpr const char* white = "FFFFFFFF";

    /** Accent hover of filled bar buttons; caret and selection in dialogs. */
    inline constexpr juce::uint32 accent = 0xFFD368AC;
    /** Accent hover of a lit "shortcut" bar button. */
    inline constexpr juce::uint32 accentLight = 0xFFDC91C2;
    /** Top 16 pixels of the level-meter bar. */
    inline constexpr juce::uint32 meterPeak = 0xFFC01C2C;
}
