#include "ToggleImageButton.h"


ToggleImageButton::ToggleImageButton (const juce::String& name)
    : juce::Button (name)
{
    setClickingTogglesState (true);
    setWantsKeyboardFocus (false);
}

const juce::Image* ToggleImageButton::imageToDraw() const noexcept
{
    const auto on = getToggleState();
    const auto& own = on ? onImage : offImage;

    if (own.isValid())
        return &own;

    if (noImageFallback)
        return nullptr;

    const auto& other = on ? offImage : onImage;
    return other.isValid() ? &other : nullptr;
}

void ToggleImageButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    if (drawOnlyWhenDown && ! shouldDrawButtonAsDown)
        return;

    const auto* image = imageToDraw();

    if (image == nullptr)
        return;

    {
        juce::Graphics::ScopedSaveState saved (g);
        g.setOpacity (shouldDrawButtonAsDown ? 0.85f : 1.0f);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (*image, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
    }

    const auto& caption = getToggleState() ? onText : offText;

    if (caption.isNotEmpty())
    {
        g.setOpacity (1.0f);
        g.setColour (juce::Colours::white);
        g.setFont (captionFont);
        g.drawText (caption, getLocalBounds(), juce::Justification::centred, false);
    }
}
