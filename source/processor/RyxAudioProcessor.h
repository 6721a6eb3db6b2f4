#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ParameterTable.h"
#include "PresetStore.h"
#include "dsp/PedalChain.h"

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
    static constexpr int numTrackedParameters = (int) ParameterTable::countSlotTracked();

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
        while one is pending are covered by it. Safe from any thread, the audio thread included:
        off the message thread the request is posted by the next timer tick (16 ms). */
    void requestChangeNotification();

    //==============================================================================
    // A/B state slots: 0 is slot A, 1 is slot B; other indices are clamped. Lock order:
    // slotOperationLock, then slotLock, then the parameter tree's lock; presetNameLock never
    // nests with another lock. The audio thread takes none of them.

    /** Makes slot A live: captures the live tree into slot B, applies slot A's snapshot (keeping
        the live bypassOn). Does nothing when slot A is already live; leaves slot B live when A's
        snapshot does not apply. */
    void switchToStateA();
    /** Mirror image of switchToStateA. */
    void switchToStateB();
    /** Copies one slot's snapshot, name, dirty flag and baseline into the other (applied at once
        when the target is live). True when equal after clamping; false when nothing could be copied. */
    bool copySlot (int from, int to);
    /** Gives a slot every parameter's default (bypassOn aside), the name "Factory/Default" and the
        default baseline, clean. */
    bool resetSlotToDefault (int slot);
    /** The slot's snapshot (a fresh capture for the live slot); true when it is acceptable. */
    bool getSlotBlob (int slot, juce::MemoryBlock& out) const;
    /** The slot's snapshot as a tree without slot metadata; out is invalid on false. */
    bool getSlotState (int slot, juce::ValueTree& out) const;
    /** Checks, cleans and stores a snapshot; applies it when the slot is live. */
    bool storeSlotBlob (int slot, const juce::MemoryBlock& blob);
    /** Sets a slot's name, baseline (missing or negative values read as 0, all clamped to 0..1)
        and flags; the dirty flag only holds with a baseline. Notifies. */
    void setSlotMeta (int slot, const juce::String& name, bool dirty, bool hasBaseline, const std::vector<float>& baseline);
    /** The acceptance test of a snapshot: 1 byte to 1 MiB, parses, tree type "RYXParamsV1". */
    bool isValidStateBlob (const juce::MemoryBlock& blob) const;
    /** Makes a snapshot the live tree, keeping the live bypassOn; notifies, also on failure. */
    bool applyStateBlob (const juce::MemoryBlock& blob);
    /** The live tree as a snapshot (out replaced; empty when nothing could be written). */
    void captureStateBlob (juce::MemoryBlock& out);
    /** Names one slot (trimmed; "Factory/Default" when empty, and when XML cannot carry the name,
        so that every host chunk holds names our reader reads back). */
    void setSlotPresetName (int slot, const juce::String& name);
    /** Both slot names. */
    void getSlotPresetNames (juce::String& a, juce::String& b) const;
    /** Names both slots under one hold of the name lock, with the rules of setSlotPresetName. */
    void setSlotPresetNames (const juce::String& a, const juce::String& b);
    /** Takes a slot's baseline from the live parameters; the slot becomes clean. Notifies. */
    void captureSlotBaseline (int slot);
    /** Recomputes a slot's dirty flag against its baseline; notifies when it changes. Allocation
        free: runs on the audio thread through parameterChanged. */
    void updateSlotDirty (int slot);

    /** The live slot: 0 while slot A is live. */
    int getActiveSlot() const noexcept       { return isStateA.load() ? 0 : 1; }
    /** The slot differs from its baseline. */
    bool isSlotDirty (int slot) const noexcept { return slotDirty[(size_t) juce::jlimit (0, 1, slot)].load(); }
    /** The slot has a baseline (without one it is never dirty). */
    bool hasSlotBaseline (int slot) const noexcept { return slotHasBaseline[(size_t) juce::jlimit (0, 1, slot)].load(); }
    /** The slot's 13 baseline values in tracked-parameter order (as stored, normalised). */
    std::vector<float> getSlotBaseline (int slot) const;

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

protected:
    //==============================================================================
    /** The meter timer's step (every 16 ms on the message thread). */
    void timerCallback() override;

    /** The clock of the meters and their time stamps, in seconds. */
    virtual double currentTimeSeconds() const;

    /** Test seams; they do nothing here. The race tests override them to run another thread's
        work at the point where it would interleave. Called right after a state load has
        dropped its loading flags, and in a host save right after it has read the live slot. */
    virtual void loadingFlagsDropped() {}
    virtual void stateSaveReadLiveSlot() {}

private:
    //==============================================================================
    void handleAsyncUpdate() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // A/B slots and the host chunk.
    void switchToSlot (int target);
    /** applyStateBlob that also makes the slot live (slot >= 0) before the loading flags drop. */
    bool applyStateBlob (const juce::MemoryBlock& blob, int slotToMakeLive);
    /** After a slot's snapshot was applied and the slot made live: it has a baseline, and its
        dirty flag and the editor are brought up to date. */
    void markSlotLive (int slot);
    void endStateLoad();
    void captureLiveSnapshot (juce::MemoryBlock& out) const;
    void restoreState (const void* data, int sizeInBytes);
    juce::String formatSlotBaseline (int slot) const;
    void readSlotBaselineAttribute (int slot, const juce::XmlElement& state, const juce::String& attributeName);

    void processSubBlock (juce::AudioBuffer<float>& buffer);
    void processLoadingBlock (juce::AudioBuffer<float>& buffer, int numChannels);
    void updateMeters (float inputPeak, float outputPeak, int numSamples);
    void updateAudioActive();

    //==============================================================================
    // Held for the whole of every operation that decides by the live slot which snapshot it
    // reads or writes (switch, copy, reset, store, read, host save and restore), so a host save
    // on its own thread never stores one slot's values as the other's. Never on the audio thread.
    juce::CriticalSection slotOperationLock;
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
    // Atomic (relaxed) because the dirty test reads them on the audio thread while the message
    // thread or a host state call takes a baseline.
    std::array<std::array<std::atomic<float>, numTrackedParameters>, 2> slotBaselines {};
    std::array<std::atomic<bool>, 2> slotHasBaseline { { false, false } };
    std::array<juce::String, numTrackedParameters> trackedParameterIds;
    std::array<juce::RangedAudioParameter*, numTrackedParameters> trackedParameters {};
    std::atomic<juce::uint32> dirtySuppressUntilMs { 0 };
    // The tree type never changes (every replacement is checked against it); kept apart so that
    // no thread reads parameterState.state while another replaces it.
    const juce::Identifier liveTreeType { parameterState.state.getType() };

    std::atomic<bool> changePending { false };
    std::atomic<bool> changeRequestedOffMessageThread { false };
    std::atomic<bool> ignoreParameterChanges { false };

    PedalChain chain;
    double preparedSampleRate = 44100.0;
    int preparedBlockSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RyxAudioProcessor)
};
