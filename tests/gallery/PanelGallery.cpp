// The shadowed panel in its two styles, over the flat editor grey and over the editor's
// background art (the panel is translucent).
#include "Gallery.h"

#include "gui/PanelStyle.h"
#include "gui/UiColours.h"

#include <BinaryData.h>

namespace
{
// Draws the panel straight from a style, without any child widgets, optionally with the background
// art beneath it.
class PanelDemo final : public juce::Component
{
public:
    PanelDemo (PanelStyle s, bool overArt) : style (s), art (overArt) {}

    void paint (juce::Graphics& g) override
    {
        if (art)
        {
            const auto background = juce::ImageCache::getFromMemory (BinaryData::PEDALS_BG_png, BinaryData::PEDALS_BG_pngSize);
            // Keeps the art's proportions and covers the whole component, cropping whatever
            // overflows.
            g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
        }

        // The 16 px inset leaves room for the shadow inside the component: 272 x 320 gives a panel
        // of 240 x 288.
        drawPanel (g, getLocalBounds().toFloat().reduced (16.0f), style);
    }

private:
    PanelStyle style;
    bool art;
};

// Takes the style by value, so the caller's copy keeps its own corner.
PanelStyle withCorner (PanelStyle s, float corner)
{
    s.cornerRadius = corner;
    return s;
}

void panelPage (Gallery::Page& page)
{
    const auto callout = withCorner (panelStyleFromColour (juce::Colour::fromString (UiColours::panelLight)), 12.0f);
    const auto info = withCorner (defaultPanelStyle(), 12.0f);

    page.add ("info-style", std::make_unique<PanelDemo> (info, false), { 272, 320 });
    page.add ("info-style-over-art", std::make_unique<PanelDemo> (info, true), { 272, 320 });
    page.add ("callout-style", std::make_unique<PanelDemo> (callout, false), { 438, 200 });
    page.add ("callout-style-over-art", std::make_unique<PanelDemo> (callout, true), { 438, 200 });
    page.add ("default-corner-18", std::make_unique<PanelDemo> (defaultPanelStyle(), false), { 200, 120 });
    // After the inset only 28 x 12 is left, so the corner radius of 12 is more than half the
    // panel's height.
    page.add ("tiny", std::make_unique<PanelDemo> (info, false), { 60, 44 });
}

// Constructed before main runs, which puts the page in the list in time.
const Gallery::Registration registration { "panel", panelPage };
}
