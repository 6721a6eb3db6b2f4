/*
 * Paints a button as nothing but a translucent rounded shade whose strength follows a hover
 * amount.
 */
#include "NolvikHitboxLNF.h"

#include "gui/NolvikPanelToggleHitboxButton.h"

namespace
{
const juce::Colour shadeColour { 0xff1c1c1c };
}

// Returns a byte so that withAlpha takes it on the 0..255 scale and not as a 0..1 float. A hover
// of 0.5 gives 0.4 and so 102; a full hover gives 204.
juce::uint8 NolvikHitboxLNF::shadeAlpha (float hoverAmount) noexcept
{
    const auto alpha = hoverAmount * 0.8f;

    if (alpha <= 0.0f)
        return 0;

    if (alpha >= 1.0f)
        return 255;

    return (juce::uint8) juce::roundToInt (alpha * 255.0f);
}

void NolvikHitboxLNF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    float amount = 0.0f;

    // The hit box carries its own fade level, so the highlighted and down flags are ignored for
    // it.
    if (auto* hitbox = dynamic_cast<NolvikPanelToggleHitboxButton*> (&button))
        amount = hitbox->hoverLevel;
    else if (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown)
        amount = 1.0f;

    // Written as a negated comparison so that a NaN amount also draws nothing.
    if (! (amount > 0.001f))
        return;

    g.setColour (shadeColour.withAlpha (shadeAlpha (amount)));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight(), 12.0f);
}

void NolvikHitboxLNF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
