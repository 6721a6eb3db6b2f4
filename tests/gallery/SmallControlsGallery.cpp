// The small controls: the delay box in its states, the foot switch, the flash and bypass
// overlays, and the information panel with its buttons in place.
#include "InPlaceWidgets.h"
#include "Gallery.h"

#include "gui/EphemeralOverlay.h"
#include "gui/InfoPanel.h"
#include "gui/ToggleImageButton.h"
#include "gui/UiColours.h"
#include "gui/UiFonts.h"

namespace
{
// Shows the delay box at several values, plain and in its hover and drag looks. The cells share
// one area and one dark backdrop, so only the state differs from picture to picture.
void delayPage (Gallery::Page& page)
{
    const juce::Rectangle<int> size (0, 0, 60, 32);
    const auto panel = juce::Colour (0xff141416);
    page.add ("zero", makeDelayControl (0.0f), size, panel).expectText();
    page.add ("zero-hover", makeDelayControl (0.0f, 1.0f), size, panel).expectText();
    // -0.0f compares equal to 0.0f but keeps its sign bit, so plain number formatting can print a
    // minus in front of it.
    page.add ("negative-zero", makeDelayControl (-0.0f), size, panel).expectText();
    page.add ("value", makeDelayControl (2.35f), size, panel).expectText();
    page.add ("value-hover", makeDelayControl (2.35f, 0.5f), size, panel).expectText();
    page.add ("dragging", makeDelayControl (1.0f, 1.0f, true), size, panel).expectText();
    page.add ("max", makeDelayControl (6.0f), size, panel).expectText();
}

//==============================================================================
juce::Image embeddedImage (const void* data, int size)
{
    // ImageCache finds the picture by the address of its data, so asking again for the same
    // resource gives the shared image without a second decoding while it is still cached.
    return juce::ImageCache::getFromMemory (data, size);
}

void toggleButtonPage (Gallery::Page& page)
{
    const auto toggle = embeddedImage (BinaryData::KON_PEDALS_CMP_TOGGLE_png, BinaryData::KON_PEDALS_CMP_TOGGLE_pngSize);
    const auto led = embeddedImage (BinaryData::ELE_PEDALS_OD_LED_png, BinaryData::ELE_PEDALS_OD_LED_pngSize);
    // The centre is 232 + 24 = 256 across and 344 + 24 = 368 down, the point the host tests click
    // for the foot switch.
    const juce::Rectangle<int> footSwitch (232, 344, 48, 48);

    // The foot switch as the editor sets it up: drawn only while pressed, over the art's switch.
    const auto bypass = [&] (bool down)
    {
        auto backdrop = std::make_unique<EditorBackdrop> (footSwitch);
        // place takes the button's unique_ptr and gives back a reference, through which the button
        // is set up afterwards.
        auto& button = backdrop->place (std::make_unique<ToggleImageButton> ("bypassOn"), footSwitch);
        // Both toggle states get the same picture, so only the pressed state can change what is
        // drawn.
        button.onImage = toggle;
        button.offImage = toggle;
        button.drawOnlyWhenDown = true;

        // Sets the pressed state directly, so no mouse event is needed for the picture.
        if (down)
            button.setState (juce::Button::buttonDown);

        return backdrop;
    };

    page.add ("bypass-idle", bypass (false), footSwitch);
    page.add ("bypass-pressed", bypass (true), footSwitch);

    // Two images with captions, off and on.
    const auto captioned = [&] (bool on)
    {
        auto button = std::make_unique<ToggleImageButton> ("captioned");
        button->onImage = led;
        button->offImage = toggle;
        button->onText = "ON";
        button->offText = "OFF";
        // Without a notification the state changes but no listener or click handler runs.
        button->setToggleState (on, juce::dontSendNotification);
        return button;
    };

    page.add ("captioned-off", captioned (false), { 0, 0, 48, 48 }).expectText();
    page.add ("captioned-on", captioned (true), { 0, 0, 48, 48 }).expectText();
}

//==============================================================================
/** A stand-in for the preset display with an overlay flashed over it. */
class FlashedBox final : public juce::Component
{
public:
    FlashedBox (juce::Colour fill, float opacity)
    {
        // JUCE paints children after their parent, so the overlay lands on top of the text drawn
        // in paint.
        addAndMakeVisible (overlay);
        overlay.fillColour = fill;
        overlay.cornerRadius = 0.0f;
        overlay.roundTopLeft = overlay.roundTopRight = overlay.roundBottomLeft = overlay.roundBottomRight = false;
        // A fixed alpha holds the flash at one moment, so the picture doesn't depend on timing.
        overlay.setAlpha (opacity);
    }

    // The box has no size yet in its constructor; the overlay gets its bounds here, once the page
    // sizes the box.
    void resized() override { overlay.setBounds (getLocalBounds()); }

    void paint (juce::Graphics& g) override
    {
        // The colours are parsed from their strings at the first paint only, then kept for all
        // boxes.
        static const auto panelLight = juce::Colour::fromString (UiColours::panelLight);
        static const auto cream = juce::Colour::fromString (UiColours::cream);
        g.fillAll (panelLight);
        g.setColour (cream);
        g.setFont (UiFonts::regular (17.0f));
        g.drawText ("Default", getLocalBounds(), juce::Justification::centred, false);
    }

    EphemeralOverlay overlay;
};

void overlayPage (Gallery::Page& page)
{
    const juce::Rectangle<int> display (0, 0, 176, 34);
    page.add ("preset-flash-none", std::make_unique<FlashedBox> (juce::Colours::white, 0.0f), display).expectText();
    page.add ("preset-flash-peak", std::make_unique<FlashedBox> (juce::Colours::white, 0.4f), display).expectText();

    // The default look (white at 0x33) over a rounded button-sized area, fully shown.
    auto flash = std::make_unique<EphemeralOverlay>();
    // A JUCE component starts out invisible, and no addAndMakeVisible call is made for this one
    // here.
    flash->setVisible (true);
    flash->setAlpha (1.0f);
    page.add ("default-full", std::move (flash), { 0, 0, 128, 32 });

    // The bypass dim over the area below the top bar, half-way and at its peak.
    const auto dim = [] (float opacity)
    {
        // The picture covers y 32 to 192 and the overlay starts at y 64, so 32 rows stay lit above
        // 128 dimmed ones and the edge between them can be seen.
        auto backdrop = std::make_unique<EditorBackdrop> (juce::Rectangle<int> (0, 32, 512, 160));
        auto& overlay = backdrop->place (std::make_unique<EphemeralOverlay>(), { 0, 64, 512, 464 });
        overlay.fillColour = juce::Colours::black;
        overlay.cornerRadius = 0.0f;
        overlay.setVisible (true);
        overlay.setAlpha (opacity);
        return backdrop;
    };

    page.add ("bypass-dim-half", dim (0.36f), { 0, 0, 512, 160 }, EditorBackdrop::faceGrey());
    // Black at 0.72 leaves 1 - 0.72 = 0.28 of the light, the ratio the host test expects of the
    // bypassed editor; the half-way cell uses 0.36.
    page.add ("bypass-dim-peak", dim (0.72f), { 0, 0, 512, 160 }, EditorBackdrop::faceGrey());
}

//==============================================================================
void panelPage (Gallery::Page& page)
{
    // The information panel with its three buttons, in place.
    auto info = std::make_unique<EditorBackdrop> (juce::Rectangle<int> (0, 64, 256, 304));
    // The panel has to be placed before the buttons, since each of them is given its address.
    auto& infoPanel = info->place (std::make_unique<InfoPanel>(), { 8, 72, 240, 288 });
    // 56 + 128 + 56 makes the panel's width of 240, which centres the buttons when measured from
    // its left edge. Their tops are 40 apart, leaving gaps of 8.
    info->place (makePanelButton ("MANUAL", 0xff2d2d2d, 0xffffffff), { 56, 152, 128, 32 }, &infoPanel);
    info->place (makePanelButton ("WEBSITE", 0xff2d2d2d, 0xffffffff), { 56, 192, 128, 32 }, &infoPanel);
    info->place (makePanelButton ("SHORTCUTS", UiColours::accent, 0xffffffff), { 56, 232, 128, 32 }, &infoPanel);
    page.add ("info-in-place", std::move (info), { 0, 0, 256, 304 }, EditorBackdrop::faceGrey()).expectText();
}

// These constants are built during static initialisation, each pairing a page name with the
// function that fills the page.
const Gallery::Registration delays { "delay", delayPage };
const Gallery::Registration toggles { "toggle-button", toggleButtonPage };
const Gallery::Registration overlays { "overlay", overlayPage };
const Gallery::Registration panels { "panel-widgets", panelPage };
}
