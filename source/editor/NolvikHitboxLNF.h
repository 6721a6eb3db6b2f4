#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws the invisible hit box over the logo area as a dark rounded shade that follows the hit
    box's hover fade (at most 80 % of the ink colour), and never draws its text. */
class NolvikHitboxLNF : public juce::LookAndFeel_V4
{
public:
    NolvikHitboxLNF() = default;

    /** Alpha byte of the shade for a hover amount (or 1 for a pressed or highlighted button
        that is not the hit box); nothing is drawn at 0.001 or less. */
    static juce::uint8 shadeAlpha (float hoverAmount) noexcept;

    /** The shade: the hit box's hover level, or full for any other button while highlighted or
        down; the background colour argument is not used. */
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    /** Draws nothing. */
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NolvikHitboxLNF)
};
