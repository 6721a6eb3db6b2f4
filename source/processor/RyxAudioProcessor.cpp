/*
 * Publishes a parameter table to the host, runs the pedal chain on incoming audio and drives the
 * meter and activity readings. Construction builds the parameter tree first, then caches raw value
 * pointers, registers listeners, and only then creates the preset store and loads the default
 * preset, whose callback updates the active slot. prepareToPlay settles the sample rate and block
 * size that processBlock later relies on; blocks are cut to that size before they reach the chain.
 * Audio code and the 16 ms timer share the meter levels and time stamps through atomics: blocks
 * drive the meters while they arrive, and the timer lets them fall once they stop.
 */
#include "RyxAudioProcessor.h"

#include "editor/RyxAudioProcessorEditor.h"

#include "dsp/LevelMeter.h"
#include "ParameterTable.h"
#include "ParameterTexts.h"
#include "RyxIdentity.h"

namespace
{
// Turns one table row into a bool, choice or float parameter; a row that is neither toggle nor
// choice falls through to float.
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterTable::Row& row)
{
    using Kind = ParameterTable::Kind;
    const juce::ParameterID id { row.id, 0 };

    // Table defaults are floats, so a toggle starts on only above 0.5: 1.0 gives on, 0.5 gives
    // off.
    if (row.kind == Kind::toggle)
        return std::make_unique<juce::AudioParameterBool> (id, row.name, row.defaultValue > 0.5f);

    if (row.kind == Kind::choice)
    {
        juce::StringArray choices;

        // Null entries are skipped, so choice indices count only the real texts, and the default
        // value is an index into that shortened list.
        for (auto* choice : row.choices)
            if (choice != nullptr)
                choices.add (choice);

        return std::make_unique<juce::AudioParameterChoice> (id, row.name, choices, (int) row.defaultValue);
    }

    juce::NormalisableRange<float> range (row.start, row.end, row.interval);

    // A centre of zero or less leaves the range linear. A positive one must lie strictly between
    // start and end, as the skew comes from a logarithm of its relative position.
    if (row.centre > 0.0f)
        range.setSkewForCentre (row.centre);

    using Texts = ParameterTable::Texts;
    juce::AudioParameterFloatAttributes attributes;

    // The with... calls return changed copies, hence the reassignment. Both directions are set as
    // a pair so that text shown for a value can be typed back in; other rows keep the framework's
    // default conversion.
    if (row.texts == Texts::drive)
        attributes = attributes.withStringFromValueFunction ([] (float v, int) { return ParameterTexts::driveToText (v); })
                               .withValueFromStringFunction ([] (const juce::String& t) { return ParameterTexts::textToDrive (t); });
    else if (row.texts == Texts::frequency)
        attributes = attributes.withStringFromValueFunction ([] (float v, int) { return ParameterTexts::frequencyToText (v); })
                               .withValueFromStringFunction ([] (const juce::String& t) { return ParameterTexts::textToFrequency (t); });
    else if (row.texts == Texts::amount)
        attributes = attributes.withStringFromValueFunction ([] (float v, int) { return ParameterTexts::amountToText (v); })
                               .withValueFromStringFunction ([] (const juce::String& t) { return ParameterTexts::textToAmount (t); });

    return std::make_unique<juce::AudioParameterFloat> (id, row.name, range, row.defaultValue, attributes);
}
}

//==============================================================================
juce::AudioProcessorValueTreeState::ParameterLayout RyxAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& group : ParameterTable::groups)
    {
        auto parameters = std::make_unique<juce::AudioProcessorParameterGroup> (group.id, group.name, "/");

        // Rows are matched to groups by the text of the id, and keep their table order within a
        // group. A row whose group matches none never enters the layout, so looking up its raw
        // value later gives null.
        for (const auto& row : ParameterTable::rows)
            if (std::string_view (row.group) == group.id)
                parameters->addChild (makeParameter (row));

        layout.add (std::move (parameters));
    }

    return layout;
}

//==============================================================================
RyxAudioProcessor::RyxAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameterState (*this, nullptr, "RYXParamsV1", createParameterLayout())
{
    namespace Ids = ParameterIds;

    // Caching the atomics here spares the audio code a lookup by id in every block. An id absent
    // from the tree leaves a null pointer in its place.
    for (const auto& row : ParameterTable::rows)
        rawParameterValues[(size_t) row.rawIndex] = parameterState.getRawParameterValue (row.id);

    static_assert (std::size (Ids::slotTracked) == numTrackedParameters);

    for (size_t i = 0; i < trackedParameterIds.size(); ++i)
    {
        trackedParameterIds[i] = Ids::slotTracked[i];
        trackedParameters[i] = parameterState.getParameter (trackedParameterIds[i]);

        if (trackedParameters[i] != nullptr)
            parameterState.addParameterListener (trackedParameterIds[i], this);
    }

    // The store receives the addresses of this object's two flags and a callback holding this, so
    // it depends on the processor staying alive.
    presetStore = std::make_unique<PresetStore> (parameterState, RyxIdentity::companyName, RyxIdentity::productName,
                                                 &isLoadingState, &ignoreParameterChanges,
                                                 [this] (const juce::String& presetName)
                                                 {
                                                     // The active slot is read once, so the name and the
                                                     // baseline go to the same slot even if the selection
                                                     // changes in between.
                                                     const auto live = getActiveSlot();
                                                     setSlotPresetName (live, presetName);
                                                     captureSlotBaseline (live);
                                                     requestChangeNotification();
                                                 });
    // Called only after presetStore has been assigned. When a preset loads, the callback above
    // runs inside this call; otherwise the parameters keep their current values.
    presetStore->loadDefaultPreset();

    const auto now = currentTimeSeconds();
    lastAudioBlockSeconds = now;
    lastMeterTickSeconds = now;

    startTimer (16);
}

RyxAudioProcessor::~RyxAudioProcessor()
{
    // Drops a queued change message so that it cannot be delivered to a half-destroyed object; the
    // listeners are then removed while parameterState still exists.
    cancelPendingUpdate();

    for (auto& parameterId : trackedParameterIds)
        if (parameterId.isNotEmpty())
            parameterState.removeParameterListener (parameterId, this);

    stopTimer();
}

//==============================================================================
const juce::String RyxAudioProcessor::getName() const  { return RyxIdentity::productName; }
void RyxAudioProcessor::releaseResources()              {}
double RyxAudioProcessor::getTailLengthSeconds() const  { return 0.0; }
bool RyxAudioProcessor::acceptsMidi() const             { return false; }
bool RyxAudioProcessor::producesMidi() const            { return false; }
bool RyxAudioProcessor::hasEditor() const               { return true; }
// One program is reported although none is used, because some hosts cope badly with a count of
// zero.
int RyxAudioProcessor::getNumPrograms()                 { return 1; }
int RyxAudioProcessor::getCurrentProgram()              { return 0; }
void RyxAudioProcessor::setCurrentProgram (int)         {}
const juce::String RyxAudioProcessor::getProgramName (int) { return {}; }
void RyxAudioProcessor::changeProgramName (int, const juce::String&) {}

juce::AudioProcessorEditor* RyxAudioProcessor::createEditor()
{
    return new RyxAudioProcessorEditor (*this);
}

// Accepts mono to mono or stereo to stereo. The sets must be equal, so mono in with stereo out is
// refused, and a disabled output has size 0 and fails too.
bool RyxAudioProcessor::isLayoutSupported (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    const auto channels = output.size();
    return (channels == 1 || channels == 2) && input == output;
}

bool RyxAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return isLayoutSupported (layouts.getMainInputChannelSet(), layouts.getMainOutputChannelSet());
}

//==============================================================================
void RyxAudioProcessor::requestChangeNotification()
{
    // Merges bursts: the first request sets the flag, and later ones return here until
    // handleAsyncUpdate clears it.
    if (changePending.exchange (true))
        return;

    // Posting a message takes the message queue's lock and may allocate, so other threads (the
    // audio thread among them, through automation) leave the posting to the 16 ms timer.
    if (juce::MessageManager::existsAndIsCurrentThread())
        triggerAsyncUpdate();
    else
        changeRequestedOffMessageThread = true;
}

void RyxAudioProcessor::handleAsyncUpdate()
{
    // Cleared before the message goes out, so a change arriving during or after sending queues a
    // fresh notification instead of being swallowed.
    changePending = false;
    sendChangeMessage();
}

double RyxAudioProcessor::currentTimeSeconds() const
{
    return juce::Time::getMillisecondCounterHiRes() * 0.001;
}

//==============================================================================
void RyxAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const auto fs = sanitiseSampleRate (sampleRate);
    preparedSampleRate = fs;
    // A host size below 1 becomes 64, which keeps the piece size in processBlock meaningful.
    preparedBlockSize = maximumExpectedSamplesPerBlock < 1 ? 64 : maximumExpectedSamplesPerBlock;

    // Slots are filled only on the first prepare, so later rate or block size changes leave their
    // contents alone.
    if (! slotsInitialised)
    {
        bool anyEmpty = false;
        {
            const juce::SpinLock::ScopedLockType lock (slotLock);
            anyEmpty = slotBlobs[0].isEmpty() || slotBlobs[1].isEmpty();
        }

        if (anyEmpty)
        {
            // Captured outside the slot lock, which is held only to look and to store, so the
            // spin lock is never held while the tree is serialised.
            juce::MemoryBlock live;
            captureStateBlob (live);

            const juce::SpinLock::ScopedLockType lock (slotLock);

            // Emptiness is tested again because a slot may have been filled while the lock was
            // released. A slot that already holds state keeps it; only the empty ones receive the
            // live copy.
            for (auto& blob : slotBlobs)
                if (blob.isEmpty())
                    blob = live;
        }

        slotsInitialised = true;
    }

    // Levels and clocks restart together, so the timer does not take the time before this call for
    // a gap in the audio.
    inputMeterLevel = outputMeterLevel = 0.0f;
    inputMeterPosition = outputMeterPosition = 0.0f;
    const auto now = currentTimeSeconds();
    lastAudioBlockSeconds = now;
    lastMeterTickSeconds = now;

    chain.prepare (fs, preparedBlockSize, readPedalTargets (rawParameterValues, fs));
}

void RyxAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();
    // At least 1, since a step of zero would make the loop below run forever.
    const auto pieceSize = juce::jmax (1, preparedBlockSize);

    if (numSamples > pieceSize)
    {
        // With a prepared size of 480, a buffer of 1024 becomes pieces of 480, 480 and 64. No
        // piece exceeds the limit, so the recursion goes one level deep.
        for (int start = 0; start < numSamples; start += pieceSize)
        {
            // Refers to the caller's channel data: no copy, no allocation.
            juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(),
                                            start, juce::jmin (pieceSize, numSamples - start));
            processBlock (piece, midi);
        }

        return;
    }

    processSubBlock (buffer);
}

void RyxAudioProcessor::processSubBlock (juce::AudioBuffer<float>& buffer)
{
    const auto numSamples = buffer.getNumSamples();
    // At most two channels are processed; further channels in the buffer are left as they came.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), 2);

    if (numSamples == 0 || numChannels == 0)
    {
        // An empty block still counts as a sign of life, which keeps the timer from declaring the
        // audio inactive.
        lastAudioBlockSeconds = currentTimeSeconds();
        return;
    }

    updateAudioActive();

    // While a preset replaces the tree, its values may be a mixture of old and new, so the chain
    // is bypassed for the block.
    if (isLoadingState.load() || ! chain.isPrepared())
    {
        processLoadingBlock (buffer, numChannels);
        return;
    }

    // The block runs at the rate prepareToPlay settled on, the rate its filters were designed for.
    const auto targets = readPedalTargets (rawParameterValues, preparedSampleRate);
    const auto peaks = chain.process (buffer.getArrayOfWritePointers(), numChannels, numSamples, targets);

    updateMeters (peaks.input, numChannels > 1 ? juce::jmax (peaks.outputLeft, peaks.outputRight) : peaks.outputLeft,
                  numSamples);
}

// Passes the audio through at its own level, replacing only non-finite samples by zero. The input
// gain scales just the input meter reading: at -6 dB the factor is about 0.501.
void RyxAudioProcessor::processLoadingBlock (juce::AudioBuffer<float>& buffer, int numChannels)
{
    float gain = 0.0f;

    // At -100 dB or below, or without the parameter, the gain stays 0 and the input meter reads
    // silence.
    if (auto* p = rawParameterValues[ParameterTable::rawIndexOf (ParameterIds::inputGain)])
        if (const auto db = p->load (std::memory_order_relaxed); db > -100.0f)
            gain = std::pow (10.0f, db / 20.0f);

    float inputPeak = 0.0f, outputPeak = 0.0f;

    for (int c = 0; c < numChannels; ++c)
    {
        auto* data = buffer.getWritePointer (c);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            if (! std::isfinite (data[i]))
                data[i] = 0.0f;

            // A finite sample times the gain can still overflow to infinity, which would stick in
            // the peak, so such products are ignored.
            if (const auto in = std::abs (data[i] * gain); std::isfinite (in))
                inputPeak = juce::jmax (inputPeak, in);

            outputPeak = juce::jmax (outputPeak, std::abs (data[i]));
        }
    }

    updateMeters (inputPeak, outputPeak, buffer.getNumSamples());
}

void RyxAudioProcessor::updateMeters (float inputPeak, float outputPeak, int numSamples)
{
    // Smoothing works on local copies and stores them back. The separate load and store suffice as
    // the timer leaves these values alone while blocks are recent.
    auto follow = [this, numSamples] (std::atomic<float>& level, std::atomic<float>& position, float peak)
    {
        auto l = level.load (std::memory_order_relaxed);
        auto p = position.load (std::memory_order_relaxed);
        LevelMeter::smoothMeter (l, p, peak, preparedSampleRate, numSamples);
        level.store (l, std::memory_order_relaxed);
        position.store (p, std::memory_order_relaxed);
    };

    follow (inputMeterLevel, inputMeterPosition, inputPeak);
    follow (outputMeterLevel, outputMeterPosition, outputPeak);
    lastAudioBlockSeconds = currentTimeSeconds();
}

void RyxAudioProcessor::updateAudioActive()
{
    // Without a play head or a position the audio counts as active; only a transport that reports
    // neither playing nor recording clears the flag.
    bool active = true;

    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
            active = position->getIsPlaying() || position->getIsRecording();

    audioActive.store (active, std::memory_order_relaxed);
}

void RyxAudioProcessor::timerCallback()
{
    if (changeRequestedOffMessageThread.exchange (false))
        triggerAsyncUpdate();

    const auto now = currentTimeSeconds();
    const auto since = now - lastAudioBlockSeconds.load();

    // After 0.2 s without a block the host is taken to have stopped calling, whatever the
    // transport last said.
    if (since >= 0.2)
        audioActive = false;

    // Blocks less than 50 ms old still drive the meters. The tick time is kept current meanwhile,
    // so the first decay step covers about one timer interval, not the whole playing time.
    if (since < 0.05)
    {
        lastMeterTickSeconds = now;
        return;
    }

    const auto lastTick = lastMeterTickSeconds.load();
    const auto dt = lastTick > 0.0 ? now - lastTick : 1.0 / 60.0;
    lastMeterTickSeconds = now;

    const auto k = LevelMeter::decayFactor (dt);
    const auto in = inputMeterLevel.load() * k;
    const auto out = outputMeterLevel.load() * k;

    // Both levels must be below 0.00001 (-100 dB) before they snap to zero; while one is still
    // falling, both keep decaying.
    if (in < 0.00001f && out < 0.00001f)
    {
        inputMeterLevel = outputMeterLevel = 0.0f;
        inputMeterPosition = outputMeterPosition = 0.0f;
        return;
    }

    inputMeterLevel = in;
    outputMeterLevel = out;
    // Positions are derived from the decayed levels, so needle and level stay in step without the
    // smoothing used for live blocks.
    inputMeterPosition = LevelMeter::levelToPosition (in);
    outputMeterPosition = LevelMeter::levelToPosition (out);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The caller takes ownership of the new instance.
    return new RyxAudioProcessor();
}
