#pragma once

#include "UiFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** An on/off button drawn as one of two images, with an optional caption per state. */
class ToggleImageButton : public juce::Button
{
public:
    /** Toggles on click and wants no keyboard focus. */
    explicit ToggleImageButton (const juce::String& name);

    /** Drawn while the toggle state is on. */
    juce::Image onImage;
    /** Drawn while it is off. */
    juce::Image offImage;
    /** Caption while on. */
    juce::String onText;
    /** Caption while off. */
    juce::String offText;
    /** Draw nothing unless the button is held down. */
    bool drawOnlyWhenDown = false;
    /** When the state's image is missing, draw nothing instead of the other state's image. */
    bool noImageFallback = false;

    /** The image for the current toggle state: its own, else the other state's unless
        noImageFallback; null when there is none, and then the button draws nothing. */
    const juce::Image* imageToDraw() const noexcept;

    /** @internal */
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Font captionFont { UiFonts::regular (12.0f) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleImageButton)
};
