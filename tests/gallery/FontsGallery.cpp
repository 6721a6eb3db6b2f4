// Type specimens of the six font makers, each on the dark panel grey and on the editor grey.
#include "Gallery.h"

#include "gui/UiColours.h"
#include "gui/UiFonts.h"

namespace
{
// Paints text and no background, so the page's backdrop shows through and one class serves both
// pictures.
class Specimen final : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        static const auto cream = juce::Colour::fromString (UiColours::cream);
        const std::pair<const char*, juce::Font> lines[] {
            { "regular 16: Save Preset  0.00ms  -12.5 dB", UiFonts::regular (16.0f) },
            { "regularWithFallback 17: User/Drums/Kick", UiFonts::regularWithFallback (17.0f) },
            { "bold 18: FACTORY  Nolvik  |", UiFonts::bold (18.0f) },
            { "boldWithFallback 16: A  B  COPY", UiFonts::boldWithFallback (16.0f) },
            { "heavy 22: RYX DRIVE", UiFonts::heavy (22.0f) },
            { "light 15: Montserrat Light 0123456789", UiFonts::light (15.0f) },
        };

        // Taking 4 off top and bottom of the 188 high picture leaves 180, exactly six lines of 30.
        // Another line needs a taller picture, since removeFromTop would hand it an empty strip.
        auto area = getLocalBounds().reduced (8, 4);
        g.setColour (cream);

        for (const auto& [text, font] : lines)
        {
            g.setFont (font);
            // The last argument turns the ellipsis off, so a line too wide for its strip is cut
            // and not shortened with dots.
            g.drawText (text, area.removeFromTop (30), juce::Justification::centredLeft, false);
        }
    }
};

void fontsPage (Gallery::Page& page)
{
    page.add ("specimen", std::make_unique<Specimen>(), { 420, 188 }).expectText();
    page.add ("specimen-dark", std::make_unique<Specimen>(), { 420, 188 }, juce::Colour::fromString (UiColours::panelDark)).expectText();
}

const Gallery::Registration registration { "fonts", fontsPage };
}
