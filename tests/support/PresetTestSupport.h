#pragma once

#include <gtest/gtest.h>

#include "processor/PresetStore.h"
#include "processor/RyxAudioProcessor.h"

#include <atomic>
#include <memory>
#include <ostream>

namespace juce
{
/** Lets failed comparisons of name lists print the names. */
inline void PrintTo (const StringArray& names, std::ostream* out)
{
    *out << "{ " << names.joinIntoString (" | ") << " }";
}
} // namespace juce

/** A bare processor that owns a parameter tree with the plug-in's 14 parameters, so the store can
    be tested without the pedal chain, slots or timers of the real processor. */
class PresetTestProcessor : public juce::AudioProcessor
{
public:
    PresetTestProcessor()
        : juce::AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo())
                                                 .withOutput ("Output", juce::AudioChannelSet::stereo())),
          parameterState (*this, nullptr, "RYXParamsV1", RyxAudioProcessor::createParameterLayout())
    {
    }

    const juce::String getName() const override                        { return "PresetTest"; }
    void prepareToPlay (double, int) override                          {}
    void releaseResources() override                                   {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override                       { return 0.0; }
    bool acceptsMidi() const override                                  { return false; }
    bool producesMidi() const override                                 { return false; }
    juce::AudioProcessorEditor* createEditor() override                { return nullptr; }
    bool hasEditor() const override                                    { return false; }
    int getNumPrograms() override                                      { return 1; }
    int getCurrentProgram() override                                   { return 0; }
    void setCurrentProgram (int) override                              {}
    const juce::String getProgramName (int) override                   { return {}; }
    void changeProgramName (int, const juce::String&) override         {}
    void getStateInformation (juce::MemoryBlock&) override             {}
    void setStateInformation (const void*, int) override               {}

    juce::AudioProcessorValueTreeState parameterState;
};

/** A store over a test processor, in its own company folder below the test HOME, that records the
    names its loaded-callback receives. The folder is removed again afterwards. */
class PresetStoreHarness
{
public:
    explicit PresetStoreHarness (const juce::String& company = "RyxTest-" + juce::Uuid().toString(),
                                 const juce::String& product = "RYX")
        : companyFolder (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile (company)),
          removeFolder (company.startsWith ("RyxTest-"))
    {
        store = std::make_unique<PresetStore> (processor.parameterState, company, product, &isLoadingState,
                                               &ignoreParameterChanges,
                                               [this] (const juce::String& name) { loadedNames.add (name); });
    }

    ~PresetStoreHarness()
    {
        store.reset();

        if (removeFolder)
            companyFolder.deleteRecursively();
    }

    float plain (const char* id) const
    {
        return processor.parameterState.getRawParameterValue (id)->load();
    }

    void setPlain (const char* id, float value)
    {
        auto* parameter = processor.parameterState.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    /** Writes a file below the presets folder, creating its folders. */
    juce::File writePresetsFile (const juce::String& relativePath, const juce::String& text) const
    {
        const auto file = store->getPresetsFolder().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text, false, false, nullptr);
        return file;
    }

    PresetTestProcessor processor;
    std::atomic<bool> isLoadingState { false };
    std::atomic<bool> ignoreParameterChanges { false };
    juce::StringArray loadedNames;
    std::unique_ptr<PresetStore> store;

private:
    juce::File companyFolder;
    bool removeFolder;
};

/** The parameter IDs every preset holds, sorted and joined by commas. */
inline juce::String allPresetParameterIds()
{
    juce::StringArray ids { "bypassOn", "channelMode", "filterButton", "globalMix", "hpfHz", "inputGain", "limiterButton",
                            "lpfHz", "msDelayForPhase", "outputGain", "ryxDriveDb", "ryxFreq", "ryxAmount", "wetPolarity" };
    ids.sort (false);
    return ids.joinIntoString (",");
}

/** The IDs of the PARAM children, sorted and joined by commas; empty when the text is not a
    preset tree. */
inline juce::String presetParameterIds (const juce::String& text)
{
    juce::StringArray ids;
    const auto xml = juce::XmlDocument::parse (text);

    if (xml == nullptr || ! xml->hasTagName ("RYXParamsV1"))
        return {};

    for (auto* child : xml->getChildIterator())
        if (child->hasTagName ("PARAM"))
            ids.add (child->getStringAttribute ("id"));

    ids.sort (false);
    return ids.joinIntoString (",");
}

/** Spends the process's one factory installation on a throwaway folder, so that every store made
    afterwards starts with nothing but the "Default.vey" it writes itself. */
inline void useUpFactoryInstallation()
{
    static const bool done = [] { PresetStoreHarness throwaway; return true; }();
    (void) done;
}

/** The LF text of the factory preset "Default", as installed. */
inline const char* defaultPresetText()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "\n"
           "<RYXParamsV1>\n"
           "  <PARAM id=\"bypassOn\" value=\"0.0\"/>\n"
           "  <PARAM id=\"channelMode\" value=\"0.0\"/>\n"
           "  <PARAM id=\"filterButton\" value=\"0.0\"/>\n"
           "  <PARAM id=\"globalMix\" value=\"100.0\"/>\n"
           "  <PARAM id=\"hpfHz\" value=\"10.0\"/>\n"
           "  <PARAM id=\"inputGain\" value=\"0.0\"/>\n"
           "  <PARAM id=\"limiterButton\" value=\"0.0\"/>\n"
           "  <PARAM id=\"lpfHz\" value=\"20000.0\"/>\n"
           "  <PARAM id=\"msDelayForPhase\" value=\"0.00\"/>\n"
           "  <PARAM id=\"outputGain\" value=\"0.0\"/>\n"
           "  <PARAM id=\"ryxDriveDb\" value=\"18.0\"/>\n"
           "  <PARAM id=\"ryxFreq\" value=\"1000.0\"/>\n"
           "  <PARAM id=\"ryxAmount\" value=\"0.500\"/>\n"
           "  <PARAM id=\"wetPolarity\" value=\"0.0\"/>\n"
           "</RYXParamsV1>\n";
}
