// The knob widgets: the image knobs at their ends and middle, the three main knobs in place on
// the art, and the small knobs' name and value texts.
#include "InPlaceWidgets.h"
#include "Gallery.h"

#include "gui/DavoLookAndFeel.h"
#include "gui/InteractiveSlider.h"
#include "gui/SmallKnobTextOverlay.h"

namespace
{
std::unique_ptr<InteractiveSlider> makeKnob (double value, const char* knobImage = nullptr)
{
    auto knob = std::make_unique<InteractiveSlider>();
    knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob->setRange (0.0, 1.0);
    knob->setValue (value, juce::dontSendNotification);

    if (knobImage != nullptr)
        knob->getProperties().set ("knob_image", knobImage);

    return knob;
}

/** One knob with the editor's look-and-feel, at the size the editor gives it. */
std::unique_ptr<EditorBackdrop> imageKnob (juce::Rectangle<int> editorBounds, double value, const char* knobImage = nullptr)
{
    auto backdrop = std::make_unique<EditorBackdrop> (editorBounds);
    backdrop->useLookAndFeel (std::make_unique<DavoLookAndFeel>());
    backdrop->place (makeKnob (value, knobImage), editorBounds);
    return backdrop;
}

void knobPage (Gallery::Page& page)
{
    const juce::Rectangle<int> drive (152, 104, 80, 80);
    page.add ("od-min", imageKnob (drive, 0.0), drive);
    page.add ("od-mid", imageKnob (drive, 0.5), drive);
    page.add ("od-max", imageKnob (drive, 1.0), drive);
    page.add ("white-image-mid", imageKnob (drive, 0.5, "pedals_white"), drive);

    // Fitted to the smaller side of a wide area, centred.
    const juce::Rectangle<int> wide (142, 114, 100, 60);
    page.add ("od-fitted-100x60", imageKnob (wide, 0.25), wide);

    // The main knobs where the editor puts them, at three positions.
    auto face = std::make_unique<EditorBackdrop> (juce::Rectangle<int> (136, 64, 240, 224));
    face->useLookAndFeel (std::make_unique<DavoLookAndFeel>());
    face->place (makeKnob (0.0), { 152, 104, 80, 80 });
    face->place (makeKnob (1.0), { 280, 104, 80, 80 });
    face->place (makeKnob (0.5), { 216, 184, 80, 80 });
    page.add ("main-knobs-in-place", std::move (face), { 240, 224 }, EditorBackdrop::faceGrey());
}

//==============================================================================
/** A small knob's text overlay, over a knob (not drawn) at `value`. */
std::unique_ptr<juce::Component> knobText (const char* name, int unitMode, double value, float valueAlpha)
{
    struct Holder final : public juce::Component
    {
        juce::Slider knob;
        SmallKnobTextOverlay text;
        void resized() override { text.setBounds (getLocalBounds()); }
    };

    auto holder = std::make_unique<Holder>();
    holder->knob.setRange (0.0, 20000.0);
    holder->knob.setValue (value, juce::dontSendNotification);
    holder->addAndMakeVisible (holder->text);
    holder->text.knob = &holder->knob;
    holder->text.labelText = name;
    holder->text.unitMode = unitMode;

    if (valueAlpha > 0.0f)
    {
        holder->text.beginInteraction();
        holder->text.valueAlpha = valueAlpha;
    }

    return holder;
}

void knobTextPage (Gallery::Page& page)
{
    const juce::Rectangle<int> size (0, 0, 64, 16);
    const auto panel = juce::Colour (0xff141416);
    page.add ("name", knobText ("hpf", 0, 10.0, 0.0f), size, panel).expectText();
    page.add ("value-hz", knobText ("hpf", 0, 1000.0, 1.0f), size, panel).expectText();
    page.add ("value-hz-widest", knobText ("lpf", 0, 20000.0, 1.0f), size, panel).expectText();
    page.add ("value-percent", knobText ("mix", 1, 100.0, 1.0f), size, panel).expectText();
    page.add ("cross-fade", knobText ("mix", 1, 50.0, 0.5f), size, panel).expectText();
}

const Gallery::Registration knobs { "knob", knobPage };
const Gallery::Registration knobTexts { "knob-text", knobTextPage };
}
