// The gain slider with its meter behind it: label and value readouts at the ends and the middle
// of the range, a quiet and a loud meter, and the pair in place on the art; the meter alone.
#include "InPlaceWidgets.h"
#include "Gallery.h"

#include "gui/IOVerticalSlider.h"
#include "gui/SimpleVUMeter.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
/** The input gain's value texts, from a parameter made as the processor makes it. */
juce::String gainText (double decibels)
{
    static juce::AudioParameterFloat made { juce::ParameterID { "inputGain", 0 }, "Input", -30.0f, 30.0f, 0.0f };
    const juce::RangedAudioParameter& parameter = made;
    return parameter.getText (parameter.convertTo0to1 ((float) decibels), 0);
}

/** The input slider and its meter at their editor bounds, on the art. */
std::unique_ptr<EditorBackdrop> sliderWithMeter (const char* label, double decibels, bool showValue, float meterLevel,
                                                 juce::Rectangle<int> area = { 38, 162, 60, 266 })
{
    auto backdrop = std::make_unique<EditorBackdrop> (area);
    auto& meter = backdrop->place (std::make_unique<SimpleVUMeter>(), { 64, 176, 8, 176 });
    meter.displayLevel = meterLevel;

    auto& slider = backdrop->place (std::make_unique<IOVerticalSlider> (label), { 38, 162, 60, 266 });
    slider.setRange (-30.0, 30.0, 0.01);
    slider.textFromValueFunction = gainText;
    slider.setValue (decibels, juce::dontSendNotification);
    slider.showValue = showValue;
    return backdrop;
}

void gainSliderPage (Gallery::Page& page)
{
    const juce::Rectangle<int> size (0, 0, 60, 266);
    const auto grey = EditorBackdrop::faceGrey();
    page.add ("label-mid-quiet", sliderWithMeter ("IN", 0.0, false, 0.0f), size, grey).expectText();
    page.add ("value-min", sliderWithMeter ("IN", -30.0, true, 0.3f), size, grey).expectText();
    page.add ("value-max-loud", sliderWithMeter ("OUT", 30.0, true, 0.95f), size, grey).expectText();
    // A value a hair below zero reads "-0.00" from the parameter; the strip shows "0.00".
    auto nearZero = sliderWithMeter ("IN", 0.0, true, 0.6f);
    for (auto* child : nearZero->getChildren())
        if (auto* slider = dynamic_cast<IOVerticalSlider*> (child))
            slider->textFromValueFunction = [] (double) { return gainText (-0.001); };
    page.add ("value-negative-zero", std::move (nearZero), size, grey).expectText();
    page.add ("value-fading", sliderWithMeter ("OUT", -12.5, true, 0.5f), size, grey)
        .expectText()
        .beforePaint ([] (Gallery::Stage& stage)
                      {
                          for (auto* child : stage.subject().getChildren())
                              if (auto* slider = dynamic_cast<IOVerticalSlider*> (child))
                                  slider->readoutAlpha = 0.5f;
                      });

    // Both sliders where the editor puts them, one in use.
    auto both = std::make_unique<EditorBackdrop> (juce::Rectangle<int> (0, 150, 512, 290));
    auto& inMeter = both->place (std::make_unique<SimpleVUMeter>(), { 64, 176, 8, 176 });
    auto& in = both->place (std::make_unique<IOVerticalSlider> ("IN"), { 38, 162, 60, 266 });
    auto& outMeter = both->place (std::make_unique<SimpleVUMeter>(), { 440, 176, 8, 176 });
    auto& out = both->place (std::make_unique<IOVerticalSlider> ("OUT"), { 414, 162, 60, 266 });

    for (auto* slider : { &in, &out })
    {
        slider->setRange (-30.0, 30.0, 0.01);
        slider->textFromValueFunction = gainText;
    }

    in.setValue (0.0, juce::dontSendNotification);
    out.setValue (-6.5, juce::dontSendNotification);
    out.showValue = true;
    inMeter.displayLevel = 0.55f;
    outMeter.displayLevel = 0.97f;
    page.add ("both-in-place", std::move (both), { 512, 290 }, grey).expectText();
}

std::unique_ptr<SimpleVUMeter> meterAt (float level)
{
    auto meter = std::make_unique<SimpleVUMeter>();
    meter->displayLevel = level;
    return meter;
}

void meterPage (Gallery::Page& page)
{
    const juce::Rectangle<int> size (0, 0, 8, 176);
    page.add ("silent", meterAt (0.0f), size);
    page.add ("quiet", meterAt (0.2f), size);
    page.add ("loud", meterAt (0.85f), size);
    page.add ("peak", meterAt (1.0f), size);
}

const Gallery::Registration gainSliders { "gain-slider", gainSliderPage };
const Gallery::Registration meters { "meter", meterPage };
}
