#pragma once

#include "RoundedPathCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A translucent rounded layer laid over a control and flashed to acknowledge an action. Its
    visible strength is the component opacity times the alpha of `fillColour`; the owner's timer
    advances it through `tick`. */
class EphemeralOverlay : public juce::Component
{
public:
    /** Flash and repeat, stay at the peak after fading in, hide after fading out. */
    enum Mode { flashMode = 0, holdAtPeak = 1, hideAfterFadeOut = 2 };
    /** Fading in, fading out. */
    enum Phase { fadingIn = 0, fadingOut = 1 };

    /** Click-through, hidden, at opacity 0. */
    EphemeralOverlay();

    /** One of Mode. */
    int mode = flashMode;
    /** Fade-in duration in milliseconds. */
    int fadeInMs = 50;
    /** Fade-out duration in milliseconds. */
    int fadeOutMs = 300;
    /** Component opacity at the end of the fade-in. */
    float peakAlpha = 0.2f;
    /** Opacity at the start of the current phase. */
    float fromAlpha = 0.0f;
    /** One of Phase. */
    int phase = fadingIn;
    /** Flashes still to run in flash mode. */
    int repeatsLeft = 0;
    /** Millisecond counter at the start of the phase. */
    juce::uint32 phaseStartMs = 0;
    /** Rounded corners. */
    bool roundTopLeft = true, roundTopRight = true, roundBottomRight = true, roundBottomLeft = true;
    /** Corner radius of the fill. */
    float cornerRadius = 12.0f;
    /** Fill colour. */
    juce::Colour fillColour { 0x33ffffff };

    /** Starts `repeats` flashes now (each at least 1 ms, at least one flash, peak clamped to
        0..1): shown at opacity 0, brought to the front without focus. */
    void flash (int fadeInMs, int fadeOutMs, float peakAlpha, int repeats);
    /** The same, starting at `nowMs`. */
    void flashAt (int fadeInMs, int fadeOutMs, float peakAlpha, int repeats, juce::uint32 nowMs);

    /** Advances the fade to `nowMs`; repaints only when the opacity byte or the visibility
        changes. */
    void tick (juce::uint32 nowMs);

    /** @internal */
    void paint (juce::Graphics&) override;

private:
    void applyOpacity (float opacity);

    RoundedPathCache shape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EphemeralOverlay)
};
