/*
 * Collects the gallery's pictures and lays them out. A static Registration adds a page name and
 * builder to one shared list, and the gallery program later hands each builder a Page to fill.
 * Page wraps every subject in a Stage, which fixes its size and paints the backdrop around it. A
 * Strip is a subject that grows as cells are added, so its cells have to be in place before it is
 * given to a Page.
 */
#include "Gallery.h"

#include "gui/UiFonts.h"

namespace Gallery
{
Stage::Stage (std::unique_ptr<juce::Component> subject, juce::Rectangle<int> subjectSize, int margin, juce::Colour backdrop)
    : backdropColour (backdrop), subjectComponent (std::move (subject))
{
    setOpaque (true);
    addAndMakeVisible (*subjectComponent);
    subjectComponent->setBounds (margin, margin, subjectSize.getWidth(), subjectSize.getHeight());
    // A 120 x 32 subject with a margin of 16 makes a 152 x 64 stage.
    setSize (subjectSize.getWidth() + 2 * margin, subjectSize.getHeight() + 2 * margin);
}

void Stage::paint (juce::Graphics& g)
{
    g.fillAll (backdropColour);
}

Stage& Page::add (const juce::String& name, std::unique_ptr<juce::Component> subject,
                  juce::Rectangle<int> subjectSize, juce::Colour backdrop, int margin)
{
    entries.push_back ({ name, std::make_unique<Stage> (std::move (subject), subjectSize, margin, backdrop) });
    return *entries.back().stage;
}

Stage& Page::add (const juce::String& name, std::unique_ptr<Strip> strip, juce::Colour backdrop, int margin)
{
    // Read before the move below, because the strip pointer is empty once ownership has passed on.
    const auto size = strip->getLocalBounds();
    return add (name, std::move (strip), size, backdrop, margin);
}

void Strip::addCell (const juce::String& caption, std::unique_ptr<juce::Component> component, int width, int height)
{
    // Each column is wide enough for its caption; the cell sits centred in it.
    const auto column = juce::jmax (width, minColumnWidth);
    // The gap goes only between columns. Cells 40 and 100 wide give columns at x 0 (64 wide) and x
    // 78, the first cell is centred at x 12, and the total becomes 178.
    const auto x = columnsWidth + (cells.empty() ? 0 : gap);
    columnsWidth = x + column;

    component->setBounds (x + (column - width) / 2, 0, width, height);
    addAndMakeVisible (*component);
    cells.push_back (std::move (component));
    captions.add (caption);

    int bottom = 0;
    for (auto& c : cells)
        bottom = juce::jmax (bottom, c->getBottom());

    setSize (juce::jmax (columnsWidth, 1), bottom + (captions.joinIntoString ("").isEmpty() ? 0 : captionHeight));
}

std::vector<juce::Rectangle<int>> Strip::cellBounds() const
{
    std::vector<juce::Rectangle<int>> bounds;
    for (auto& c : cells)
        bounds.push_back (c->getBounds());
    return bounds;
}

void Strip::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white.withAlpha (0.75f));
    g.setFont (UiFonts::regular (11.0f));

    for (size_t i = 0; i < cells.size(); ++i)
    {
        const auto& c = *cells[i];
        g.drawText (captions[(int) i], c.getBounds().getCentreX() - minColumnWidth / 2, getHeight() - captionHeight + 4, minColumnWidth, captionHeight - 4,
                    juce::Justification::centredTop, false);
    }
}

Registration::Registration (const char* pageName, void (*build) (Page&))
{
    registeredPages().push_back ({ pageName, build });
}

std::vector<PageInfo>& registeredPages()
{
    // Built on the first call, so a static Registration in any source file finds a constructed
    // list.
    static std::vector<PageInfo> pages;
    return pages;
}
}

