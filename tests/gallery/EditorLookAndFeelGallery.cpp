// The editor's own look-and-feels: the white vector small knobs at their ends and middle, with
// their texts, the advanced panel with everything in place, and the logo hit box's hover shade.
#include "InPlaceWidgets.h"
#include "Gallery.h"

#include "editor/NolvikHitboxLNF.h"
#include "editor/NolvikWhiteSmallKnobVectorLNF.h"
#include "gui/InfoPanel.h"
#include "gui/InteractiveSlider.h"
#include "gui/NolvikPanelToggleHitboxButton.h"
#include "gui/SmallKnobTextOverlay.h"

namespace
{
/** A small knob set up as the editor sets up the advanced panel's knobs. */
void setUpSmallKnob (InteractiveSlider& knob, double minimum, double maximum, double proportion)
{
    // The order of the steps below counts: the skew is worked out from the range, and the
    // proportion is turned into a value through both.
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setLookAndFeel (&NolvikWhiteSmallKnobVectorLNF::shared());
    knob.setRange (minimum, maximum);

    // Frequency ranges get 1000 at the middle of the travel; 0 to 100 stays linear. With 10 to
    // 20000, a proportion of 0.2 gives about 29 Hz, where a linear scale would give 4008.
    if (maximum > 1000.0)
        knob.setSkewFactorFromMidPoint (1000.0);

    // proportion is the position along the travel, from 0 to 1, and not a value: 0.25 on a 0 to
    // 100 knob sets 25.
    knob.setValue (knob.proportionOfLengthToValue (proportion), juce::dontSendNotification);
}

std::unique_ptr<InteractiveSlider> smallKnob (double proportion)
{
    auto knob = std::make_unique<InteractiveSlider>();
    setUpSmallKnob (*knob, 0.0, 100.0, proportion);
    return knob;
}

/** The small knobs with their text overlays, as the advanced panel places them; the middle one
    in use. */
void placeSmallKnobs (EditorBackdrop& backdrop, juce::Component& panel, int top)
{
    const struct
    {
        int x;
        const char* name;
        // 0 goes with the two frequency knobs and 1 with the 0 to 100 one.
        int unitMode;
        double minimum, maximum, proportion;
        bool inUse;
    } knobs[] {
        { 16, "hpf", 0, 10.0, 20000.0, 0.2, false },
        { 88, "mix", 1, 0.0, 100.0, 0.8, true },
        { 160, "lpf", 0, 10.0, 20000.0, 1.0, false },
    };

    // Knobs are 64 wide with 8 between them: 16 to 80, 88 to 152 and 160 to 224, which leaves 16
    // at each side of the 240 wide panel. Positions are relative to the panel.
    for (const auto& k : knobs)
    {
        auto& knob = backdrop.place (std::make_unique<InteractiveSlider>(), { k.x, top, 64, 64 }, &panel);
        setUpSmallKnob (knob, k.minimum, k.maximum, k.proportion);

        // Starts 72 below the knob's top, so 8 under its lower edge.
        auto& text = backdrop.place (std::make_unique<SmallKnobTextOverlay>(), { k.x, top + 72, 64, 16 }, &panel);
        // A plain pointer: the backdrop is given both components, and the knob must live as long
        // as its text uses it.
        text.knob = &knob;
        text.labelText = k.name;
        text.unitMode = k.unitMode;

        if (k.inUse)
            text.beginInteraction();
    }
}

void smallKnobPage (Gallery::Page& page)
{
    const auto panel = juce::Colour (0xff141416);
    page.add ("min", smallKnob (0.0), { 64, 64 }, panel);
    page.add ("mid", smallKnob (0.5), { 64, 64 }, panel);
    page.add ("max", smallKnob (1.0), { 64, 64 }, panel);
    // A box that is not square, to show how the round knob is fitted into it.
    page.add ("fitted-100x60", smallKnob (0.25), { 100, 60 }, panel);

    // The three with their texts, on a bare panel.
    auto row = std::make_unique<EditorBackdrop> (juce::Rectangle<int> (256, 264, 240, 104));
    auto& bare = row->place (std::make_unique<InfoPanel>(), { 256, 264, 240, 104 });
    // With top at 8 the texts end at 8 + 72 + 16 = 96, inside the panel's 104.
    placeSmallKnobs (*row, bare, 8);
    page.add ("with-texts", std::move (row), { 0, 0, 240, 104 }, EditorBackdrop::faceGrey()).expectText();
}

void advancedPanelPage (Gallery::Page& page)
{
    // The area is the panel's bounds grown by 8 on each side, so the panel's edge shows against
    // the backdrop.
    auto advanced = std::make_unique<EditorBackdrop> (juce::Rectangle<int> (248, 64, 256, 360));
    auto& panel = advanced->place (std::make_unique<InfoPanel>(), { 256, 72, 240, 344 });
    advanced->place (makePanelButton ("STEREO", 0xff2d2d2d, 0xffffffff), { 56, 24, 128, 32 }, &panel);
    advanced->place (makePanelButton ("SAFE", 0xffe6e7e8, 0xffffffff), { 56, 64, 128, 32 }, &panel);
    // This button and the delay control share one row: 56 to 116 and 124 to 184, together as wide
    // as the 128 wide buttons above and below.
    advanced->place (makePanelButton ("PH 0", 0xff2d2d2d, 0xffffffff), { 56, 104, 60, 32 }, &panel);
    advanced->place (makeDelayControl (1.25f), { 124, 104, 60, 32 }, &panel);
    advanced->place (makePanelButton ("FILTERS: POST", 0xffe6e7e8, 0xffffffff), { 56, 144, 128, 32 }, &panel);
    placeSmallKnobs (*advanced, panel, 200);
    page.add ("in-place", std::move (advanced), { 0, 0, 256, 360 }, EditorBackdrop::faceGrey()).expectText();
}

void hitboxPage (Gallery::Page& page)
{
    const juce::Rectangle<int> logo (16, 0, 128, 64);

    for (const auto level : { 0.0f, 0.5f, 1.0f })
    {
        auto backdrop = std::make_unique<EditorBackdrop> (logo);
        backdrop->useLookAndFeel (std::make_unique<NolvikHitboxLNF>());
        auto& hitbox = backdrop->place (std::make_unique<NolvikPanelToggleHitboxButton>(), logo);
        hitbox.setName ("NolvikPanelToggleHitbox");
        hitbox.setButtonText ("INFO"); // never drawn
        hitbox.hoverLevel = level;
        // One decimal gives the names hover-0.0, hover-0.5 and hover-1.0; with none, the half
        // level could not be told from its neighbours.
        page.add ("hover-" + juce::String (level, 1), std::move (backdrop), logo);
    }
}

const Gallery::Registration smallKnobs { "small-knob", smallKnobPage };
const Gallery::Registration advancedPanel { "advanced-panel", advancedPanelPage };
const Gallery::Registration hitboxes { "hitbox", hitboxPage };
}
