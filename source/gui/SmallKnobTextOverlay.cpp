/*
 * Runs a small state machine that cross-fades a knob's name and value. beginInteraction enters
 * inUse from any state, endInteraction moves on to holding, and tick carries it through fading
 * back to idle.
 */
#include "SmallKnobTextOverlay.h"


SmallKnobTextOverlay::SmallKnobTextOverlay()
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

void SmallKnobTextOverlay::beginInteraction()
{
    state = inUse;
    valueAlpha = 1.0f;
    valueText = makeValueText();
    repaint();
}

void SmallKnobTextOverlay::refreshValueText()
{
    // Once the knob is released, the text taken in endInteraction stays frozen through the hold
    // and the fade.
    if (state != inUse)
        return;

    valueText = makeValueText();
    repaint();
}

void SmallKnobTextOverlay::endInteraction (juce::uint32 nowMs)
{
    if (state != inUse)
        return;

    releaseMs = nowMs;
    state = holding;
    valueText = makeValueText();
    valueAlpha = 1.0f;
    repaint();
}

void SmallKnobTextOverlay::tick (juce::uint32 nowMs)
{
    if (state == holding)
    {
        // Unsigned subtraction keeps the elapsed time right across a counter wrap.
        if (nowMs - releaseMs < holdMs)
            return;

        fadeFrom = valueAlpha;
        state = fading;
        fadeStartMs = nowMs;
    }

    if (state != fading)
        return;

    // On the tick that starts the fade t is 0; 75 ms later it is 0.5, and both texts are drawn at
    // half opacity.
    const auto t = juce::jlimit (0.0f, 1.0f, (float) (nowMs - fadeStartMs) / (float) fadeMs);
    valueAlpha = fadeFrom * (1.0f - t);

    if (t >= 1.0f)
    {
        state = idle;
        valueAlpha = 0.0f;
    }

    repaint();
}

juce::String SmallKnobTextOverlay::makeValueText() const
{
    if (knob == nullptr)
        return {};

    return juce::String (juce::roundToInt (knob->getValue())) + (unitMode == 1 ? "%" : "hz");
}

void SmallKnobTextOverlay::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.setFont (textFont);

    const auto drawAt = [&] (const juce::String& text, float opacity)
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.setOpacity (opacity);
        g.drawText (text, getLocalBounds(), juce::Justification::centred, false);
    };

    const auto a = juce::jlimit (0.0f, 1.0f, valueAlpha);

    if (1.0f - a > 0.001f)
        drawAt (labelText, 1.0f - a);

    if (a > 0.001f)
        drawAt (valueText.isNotEmpty() ? valueText : makeValueText(), a);
}
