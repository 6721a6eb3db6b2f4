/*
 * Checks the processor as a host meets it: parameter texts, groups, defaults, ranges and choices,
 * then its answers about programs, buses and MIDI. The fixture builds a new processor for each
 * test, and its helpers go through the normalised 0..1 value, as a host does, so the conversions
 * are tested along with the texts. Many ids are spelled out as literals instead of taken from
 * ParameterIds, so that a renamed id or a moved row fails here.
 */
#include <gtest/gtest.h>

#include "processor/ParameterIds.h"
#include "processor/ParameterTexts.h"
#include "processor/RyxAudioProcessor.h"

#include <cmath>

namespace
{
// One row of the text table; value is in the parameter's own unit, or a choice index, and is not
// normalised.
struct TextCase
{
    const char* id;
    float value;
    const char* text;
};

class ParameterFixture : public testing::Test
{
protected:
    RyxAudioProcessor processor;

    // The id must be one that the layout holds, because the result is a reference into the
    // processor's own parameter.
    juce::RangedAudioParameter& param (const char* id)
    {
        auto* p = processor.parameterState.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    // The plain value is normalised first and getText turns it back, so the text also shows
    // whether the round trip keeps the value. 1024 is only the longest text allowed.
    juce::String textFor (const char* id, float plainValue)
    {
        auto& p = param (id);
        return p.getText (p.convertTo0to1 (plainValue), 1024);
    }

    // The reverse way: the text is parsed to a normalised value, which is then converted to the
    // plain one with the range's limits and interval applied.
    float plainFromText (const char* id, const juce::String& text)
    {
        auto& p = param (id);
        return p.convertFrom0to1 (p.getValueForText (text));
    }
};
}

TEST (ParameterTexts, FormatRules)
{
    EXPECT_EQ (ParameterTexts::driveToText (18.0f), "18.0 dB");
    EXPECT_EQ (ParameterTexts::driveToText (36.0f), "36.0 dB");
    EXPECT_EQ (ParameterTexts::frequencyToText (999.0f), "999 Hz");
    // Hertz are cut, not rounded. Rounding would show 1000 Hz just below the point where the text
    // changes to kHz.
    EXPECT_EQ (ParameterTexts::frequencyToText (999.9f), "999 Hz");
    EXPECT_EQ (ParameterTexts::frequencyToText (440.0f), "440 Hz");
    EXPECT_EQ (ParameterTexts::frequencyToText (1000.0f), "1.00 kHz");
    EXPECT_EQ (ParameterTexts::frequencyToText (5000.0f), "5.00 kHz");
    EXPECT_EQ (ParameterTexts::amountToText (0.5f), "50 %");
    EXPECT_EQ (ParameterTexts::amountToText (0.0f), "0 %");
}

TEST (ParameterTexts, ParseRules)
{
    // The k in the unit multiplies by 1000; a bare number is read as hertz.
    EXPECT_FLOAT_EQ (ParameterTexts::textToFrequency ("1.50 kHz"), 1500.0f);
    EXPECT_FLOAT_EQ (ParameterTexts::textToFrequency ("440 Hz"), 440.0f);
    EXPECT_FLOAT_EQ (ParameterTexts::textToFrequency ("440"), 440.0f);
    EXPECT_FLOAT_EQ (ParameterTexts::textToAmount ("25 %"), 0.25f);
    // Text without a number gives 0 and not the default of 0.5.
    EXPECT_FLOAT_EQ (ParameterTexts::textToAmount ("no number"), 0.0f);
    EXPECT_FLOAT_EQ (ParameterTexts::textToDrive ("12.5 dB"), 12.5f);
}

TEST_F (ParameterFixture, DefaultTextsThroughTheParameters)
{
    // Parameters without a text function of their own get as many decimals as their interval
    // needs: two for 0.01, but seven for hpfHz, whose interval is 0. For the choices the value is
    // the index of the name.
    const TextCase cases[] = {
        { ParameterIds::ryxDriveDb, 18.0f, "18.0 dB" },
        { ParameterIds::ryxDriveDb, 36.0f, "36.0 dB" },
        { ParameterIds::ryxFreq, 999.0f, "999 Hz" },
        { ParameterIds::ryxFreq, 1000.0f, "1.00 kHz" },
        { ParameterIds::ryxAmount, 0.5f, "50 %" },
        { ParameterIds::inputGain, 0.0f, "0.00" },
        { ParameterIds::globalMix, 100.0f, "100.00" },
        { ParameterIds::msDelayForPhase, 6.0f, "6.00" },
        { ParameterIds::hpfHz, 10.0f, "10.0000000" },
        { ParameterIds::limiterButton, 2.0f, "Aggro" },
        { ParameterIds::channelMode, 1.0f, "Dual Mono" },
        { ParameterIds::filterButton, 0.0f, "Pre Pedal" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (textFor (c.id, c.value), c.text) << c.id << " " << c.value;
}

TEST_F (ParameterFixture, TextsTypedIntoAHostReadBack)
{
    EXPECT_FLOAT_EQ (plainFromText (ParameterIds::ryxFreq, "1.50 kHz"), 1500.0f);
    EXPECT_FLOAT_EQ (plainFromText (ParameterIds::ryxFreq, "440 Hz"), 440.0f);
    EXPECT_NEAR (plainFromText (ParameterIds::ryxAmount, "25 %"), 0.25f, 1.0e-6f);
    EXPECT_FLOAT_EQ (plainFromText (ParameterIds::ryxAmount, "none"), 0.0f);
    // Out-of-range texts are limited by the range.
    EXPECT_FLOAT_EQ (plainFromText (ParameterIds::ryxDriveDb, "99 dB"), 36.0f);
}

TEST_F (ParameterFixture, LayoutGroupsAndDefaults)
{
    const auto& tree = processor.getParameterTree();
    const auto groups = tree.getSubgroups (false);
    // This must stop the test on failure, since the loop below indexes three groups.
    ASSERT_EQ (groups.size(), 3);

    const std::vector<std::pair<const char*, std::vector<const char*>>> expected = {
        { "General", { "bypassOn", "inputGain", "outputGain" } },
        { "Pedal", { "ryxDriveDb", "ryxFreq", "ryxAmount" } },
        { "Advanced", { "limiterButton", "channelMode", "hpfHz", "lpfHz", "filterButton", "wetPolarity",
                        "msDelayForPhase", "globalMix" } },
    };

    for (size_t g = 0; g < expected.size(); ++g)
    {
        EXPECT_EQ (groups[(int) g]->getName(), expected[g].first);
        const auto params = groups[(int) g]->getParameters (false);
        ASSERT_EQ ((size_t) params.size(), expected[g].second.size());

        // The order inside a group is checked too. The cast is needed because the group hands out
        // base class pointers, which do not offer the parameter id.
        for (size_t i = 0; i < expected[g].second.size(); ++i)
            EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (params[(int) i])->getParameterID(),
                       expected[g].second[i]);
    }

    const std::vector<std::pair<const char*, float>> defaults = {
        { "bypassOn", 0.0f }, { "inputGain", 0.0f }, { "outputGain", 0.0f }, { "ryxDriveDb", 18.0f },
        { "ryxFreq", 1000.0f }, { "ryxAmount", 0.5f }, { "limiterButton", 0.0f }, { "channelMode", 0.0f },
        { "hpfHz", 10.0f }, { "lpfHz", 20000.0f }, { "filterButton", 0.0f }, { "wetPolarity", 0.0f },
        { "msDelayForPhase", 0.0f }, { "globalMix", 100.0f },
    };

    // The groups above hold 3 + 3 + 8 parameters, so a total of 14 means that none sits outside
    // them.
    EXPECT_EQ (processor.getParameters().size(), 14);

    for (const auto& [id, value] : defaults)
    {
        auto& p = param (id);
        // getDefaultValue is normalised while the raw value read below is plain, so only the
        // former is converted.
        EXPECT_FLOAT_EQ (p.convertFrom0to1 (p.getDefaultValue()), value) << id;
        EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue (id)->load(), value) << id;
        // The unit is already part of texts such as "18.0 dB"; a host that appends the label would
        // show it twice.
        EXPECT_EQ (p.getLabel(), "") << id;
    }

    EXPECT_EQ (param ("channelMode").getName (100), "Channel Mode (ignored in mono)");
    EXPECT_EQ (param ("msDelayForPhase").getName (100), "Delay (ms)");
    // This type names the root of the state tree and becomes the tag when the tree is written as
    // XML.
    EXPECT_EQ (processor.parameterState.state.getType().toString(), "RYXParamsV1");
}

TEST_F (ParameterFixture, RangesAndChoicesFromTheTable)
{
    // start, end, interval of every continuous parameter; the choices of the others.
    const struct { const char* id; float start, end, interval; } ranges[] = {
        { "inputGain", -30.0f, 30.0f, 0.01f }, { "outputGain", -30.0f, 30.0f, 0.01f }, { "ryxDriveDb", 0.0f, 36.0f, 0.01f },
        { "ryxFreq", 30.0f, 5000.0f, 1.0f },    { "ryxAmount", 0.0f, 1.0f, 0.001f },     { "hpfHz", 10.0f, 20000.0f, 0.0f },
        { "lpfHz", 10.0f, 20000.0f, 0.0f },     { "msDelayForPhase", 0.0f, 6.0f, 0.01f }, { "globalMix", 0.0f, 100.0f, 0.01f },
    };

    for (const auto& r : ranges)
    {
        const auto& range = param (r.id).getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, r.start) << r.id;
        EXPECT_FLOAT_EQ (range.end, r.end) << r.id;
        // An interval of 0 means that values are not snapped, as for the two filter cutoffs.
        EXPECT_FLOAT_EQ (range.interval, r.interval) << r.id;
    }

    const std::pair<const char*, juce::StringArray> choices[] = {
        { "limiterButton", { "Off", "Safe", "Aggro" } },
        { "channelMode", { "Stereo", "Dual Mono" } },
        { "filterButton", { "Pre Pedal", "Post Pedal" } },
    };

    for (const auto& [id, names] : choices)
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&param (id));
        ASSERT_NE (choice, nullptr) << id;
        // The order of the names matters as much as their spelling, because the stored value is
        // the index: 2 has to stay "Aggro".
        EXPECT_EQ (choice->choices, names) << id;
    }

    for (auto* id : { "bypassOn", "wetPolarity" })
        EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (&param (id)), nullptr) << id;
}

TEST (ParameterTable, RawAndSlotOrdersStayAsStored)
{
    // The raw values are looked up in this order, and the slots' baselines (saved in host
    // chunks) are kept in the slot order: a row moved in the table must not move either.
    const char* rawOrder[] = { "inputGain", "ryxDriveDb", "ryxFreq", "ryxAmount", "outputGain", "bypassOn", "limiterButton",
                               "channelMode", "filterButton", "hpfHz", "lpfHz", "wetPolarity", "msDelayForPhase", "globalMix" };
    const char* slotOrder[] = { "inputGain", "outputGain", "ryxDriveDb", "ryxAmount", "ryxFreq", "limiterButton", "filterButton",
                                "hpfHz", "lpfHz", "wetPolarity", "msDelayForPhase", "globalMix", "channelMode" };

    ASSERT_EQ (std::size (rawOrder), ParameterTable::numParameters);
    for (size_t i = 0; i < std::size (rawOrder); ++i)
        EXPECT_EQ (ParameterTable::rawIndexOf (rawOrder[i]), i) << rawOrder[i];

    // The slots cover 13 of the 14 parameters; bypassOn is the one left out.
    ASSERT_EQ (std::size (ParameterIds::slotTracked), std::size (slotOrder));
    // Both sides are C strings, so the characters have to be compared and not the pointers.
    for (size_t i = 0; i < std::size (slotOrder); ++i)
        EXPECT_STREQ (ParameterIds::slotTracked[i], slotOrder[i]);
}

TEST_F (ParameterFixture, SkewedRangesCentreOnOneKilohertz)
{
    EXPECT_NEAR (param ("hpfHz").convertFrom0to1 (0.5f), 1000.0f, 0.05f);
    // Exact, because the interval of 1 Hz snaps the result to 1000; hpfHz has no interval and
    // needs a tolerance.
    EXPECT_FLOAT_EQ (param ("ryxFreq").convertFrom0to1 (0.5f), 1000.0f);
    // The skew that puts a centre at 0.5 is log (0.5) / log ((centre - start) / (end - start)).
    // For 30..5000 Hz that is 970 / 4970, giving about 0.424; for 10..20000 Hz it is 990 / 19990,
    // giving about 0.231.
    EXPECT_NEAR (param ("ryxFreq").getNormalisableRange().skew, std::log (0.5) / std::log (970.0 / 4970.0), 1.0e-6);
    EXPECT_NEAR (param ("lpfHz").getNormalisableRange().skew, std::log (0.5) / std::log (990.0 / 19990.0), 1.0e-6);
}

TEST (ProcessorAnswers, HostQuestions)
{
    RyxAudioProcessor p;
    EXPECT_EQ (p.getName(), "RYX");
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "");
    p.setCurrentProgram (0);
    // There is one nameless program, and renaming it has no effect.
    p.changeProgramName (0, "x");
    EXPECT_EQ (p.getProgramName (0), "");
    EXPECT_DOUBLE_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_FALSE (p.supportsDoublePrecisionProcessing());
    // The host is offered no dedicated bypass; bypassOn is an ordinary parameter.
    EXPECT_EQ (p.getBypassParameter(), nullptr);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
}

TEST (ProcessorAnswers, BusLayouts)
{
    using Set = juce::AudioChannelSet;
    const struct { Set in, out; bool ok; } cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::createLCR(), Set::createLCR(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
        { Set::disabled(), Set::disabled(), false },
    };

    // Matching layouts are not enough: input and output must be equal and also mono or stereo, so
    // LCR to LCR is refused.
    for (const auto& c : cases)
        EXPECT_EQ (RyxAudioProcessor::isLayoutSupported (c.in, c.out), c.ok)
            << c.in.getDescription() << " -> " << c.out.getDescription();
}
