#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "PedalChain.h"
#include "PresetStore.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

/** The plug-in instance: parameter tree, pedal chain, meters, the A/B state slots and the
    preset store. One per plug-in instance, created by createPluginFilter and owned by the host
    wrapper. */
class RyxAudioProcessor : public juce::AudioProcessor,
                          public juce::ChangeBroadcaster,
                          private juce::Timer,
                          private juce::AsyncUpdater,
                          private juce::AudioProcessorValueTreeState::Listener
{
public:
    static constexpr int numTrackedParameters = 13;

    RyxAudioProcessor();
    ~RyxAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** The 14 parameters in their three groups. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** The layout rule: main output of 1 or 2 channels, main input equal to it. */
    static bool isLayoutSupported (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output);

    /** Asks for one asynchronous change message to the listeners (the editor); requests made
        while one is pending are covered by it. Safe from any thread. */
    void requestChangeNotification();

    //==============================================================================
    // A/B state slots: 0 is slot A, 1 is slot B; other indices are clamped.
    void switchToStateA();
    void switchToStateB();
    bool copySlot (int from, int to);
    bool resetSlotToDefault (int slot);
    bool getSlotBlob (int slot, juce::MemoryBlock& out) const;
    bool getSlotState (int slot, juce::ValueTree& out) const;
    bool storeSlotBlob (int slot, const juce::MemoryBlock& blob);
    void setSlotMeta (int slot, const juce::String& name, bool dirty, bool hasBaseline, const std::vector<float>& baseline);
    bool isValidStateBlob (const juce::MemoryBlock& blob) const;
    bool applyStateBlob (const juce::MemoryBlock& blob);
    void captureStateBlob (juce::MemoryBlock& out);
    void setSlotPresetName (int slot, const juce::String& name);
    void getSlotPresetNames (juce::String& a, juce::String& b) const;
    void setSlotPresetNames (const juce::String& a, const juce::String& b);
    void captureSlotBaseline (int slot);
    void updateSlotDirty (int slot);

    /** The live slot: 0 while slot A is live. */
    int getActiveSlot() const noexcept       { return isStateA.load() ? 0 : 1; }
    bool isSlotDirty (int slot) const noexcept { return slotDirty[(size_t) juce::jlimit (0, 1, slot)].load(); }

    //==============================================================================
    juce::AudioProcessorValueTreeState parameterState;

    std::atomic<float> inputMeterPosition { 0.0f }, outputMeterPosition { 0.0f };
    std::atomic<float> inputMeterLevel { 0.0f }, outputMeterLevel { 0.0f };

    std::atomic<bool> isStateA { true };
    std::atomic<bool> uiShortcutsEnabled { true };
    std::atomic<bool> audioActive { false };

    std::unique_ptr<PresetStore> presetStore;

    /** The pedal chain, exposed for tests and benchmarks. */
    PedalChain& getPedalChain() noexcept     { return chain; }
    double getPreparedSampleRate() const noexcept { return preparedSampleRate; }
    int getPreparedBlockSize() const noexcept    { return preparedBlockSize; }

private:
    //==============================================================================
    void timerCallback() override;
    void handleAsyncUpdate() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    void processSubBlock (juce::AudioBuffer<float>& buffer);
    void processLoadingBlock (juce::AudioBuffer<float>& buffer, int numChannels);
    void updateMeters (float inputPeak, float outputPeak, int numSamples);
    void updateAudioActive();
    static double nowSeconds();

    //==============================================================================
    juce::SpinLock slotLock;
    RawParameterValues rawParameterValues {};

    std::atomic<double> lastAudioBlockSeconds { 0.0 };
    std::atomic<double> lastMeterTickSeconds { 0.0 };

    std::array<juce::MemoryBlock, 2> slotBlobs;
    bool slotsInitialised = false;
    std::atomic<bool> isLoadingState { false };

    juce::SpinLock presetNameLock;
    std::array<juce::String, 2> slotPresetNames { "Factory/Default", "Factory/Default" };
    std::array<std::atomic<bool>, 2> slotDirty { { false, false } };
    std::array<std::array<float, numTrackedParameters>, 2> slotBaselines {};
    std::array<bool, 2> slotHasBaseline { { false, false } };
    std::array<juce::String, numTrackedParameters> trackedParameterIds;
    std::array<juce::RangedAudioParameter*, numTrackedParameters> trackedParameters {};
    std::atomic<juce::uint32> dirtySuppressUntilMs { 0 };

    std::atomic<bool> changePending { false };
    std::atomic<bool> ignoreParameterChanges { false };

    PedalChain chain;
    double preparedSampleRate = 44100.0;
    int preparedBlockSize = 0;
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RyxAudioProcessor)
};
