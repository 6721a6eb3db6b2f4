/*
 * Runs the audio and parameter side of the plug-in: it builds the parameter tree, feeds host
 * blocks to the pedal chain and keeps the meters and change notifications going. A host block
 * passes from processBlock, which cuts it to the prepared size, to processSubBlock, which runs the
 * chain or, during a state load, lets the dry signal through. The audio thread writes meter levels
 * and a time stamp into atomics; the 16 ms timer reads that stamp and takes over the meters' decay
 * once blocks stop arriving. Change requests from other threads wait in a flag that the same timer
 * turns into a message. prepareToPlay has to run before the chain is used, as it settles the rate
 * and block size that the block methods rely on.
 */
#include "RyxAudioProcessor.h"

#include "editor/RyxAudioProcessorEditor.h"

#include "LevelMeter.h"
#include "ParameterIds.h"
#include "ParameterTexts.h"
#include "RyxIdentity.h"

namespace
{
// Skews the range so that the control's middle gives the centre value. With 10 to 20000 centred on
// 1000, position 0.5 yields 1000, where a linear range would yield 10005.
juce::NormalisableRange<float> rangeWithCentre (float start, float end, float interval, float centre)
{
    juce::NormalisableRange<float> range (start, end, interval);
    range.setSkewForCentre (centre);
    return range;
}

juce::StringArray choiceList (std::initializer_list<const char*> items)
{
    juce::StringArray list;

    for (auto* item : items)
        list.add (item);

    return list;
}
}

//==============================================================================
juce::AudioProcessorValueTreeState::ParameterLayout RyxAudioProcessor::createParameterLayout()
{
    using Float = juce::AudioParameterFloat;
    using Choice = juce::AudioParameterChoice;
    using Bool = juce::AudioParameterBool;
    using Attributes = juce::AudioParameterFloatAttributes;
    namespace Ids = ParameterIds;

    auto id = [] (const char* name) { return juce::ParameterID { name, 0 }; };

    auto general = std::make_unique<juce::AudioProcessorParameterGroup> ("general", "General", "/");
    general->addChild (std::make_unique<Bool> (id (Ids::bypassOn), "Bypass", false));
    general->addChild (std::make_unique<Float> (id (Ids::inputGain), "Input", -30.0f, 30.0f, 0.0f));
    general->addChild (std::make_unique<Float> (id (Ids::outputGain), "Output", -30.0f, 30.0f, 0.0f));

    auto pedal = std::make_unique<juce::AudioProcessorParameterGroup> ("pedal", "Pedal", "/");
    // The text functions change only how the value is shown and typed; the parameter itself keeps
    // the plain number. The int argument, JUCE's maximum text length, is ignored.
    pedal->addChild (std::make_unique<Float> (
        id (Ids::ryxDriveDb), "RYX Drive", juce::NormalisableRange<float> (0.0f, 36.0f, 0.01f), 18.0f,
        Attributes()
            .withStringFromValueFunction ([] (float v, int) { return ParameterTexts::driveToText (v); })
            .withValueFromStringFunction ([] (const juce::String& t) { return ParameterTexts::textToDrive (t); })));
    pedal->addChild (std::make_unique<Float> (
        id (Ids::ryxFreq), "RYX Frequency", rangeWithCentre (30.0f, 5000.0f, 1.0f, 1000.0f), 1000.0f,
        Attributes()
            .withStringFromValueFunction ([] (float v, int) { return ParameterTexts::frequencyToText (v); })
            .withValueFromStringFunction ([] (const juce::String& t) { return ParameterTexts::textToFrequency (t); })));
    pedal->addChild (std::make_unique<Float> (
        id (Ids::ryxAmount), "RYX Amount", juce::NormalisableRange<float> (0.0f, 1.0f, 0.001f), 0.5f,
        Attributes()
            .withStringFromValueFunction ([] (float v, int) { return ParameterTexts::amountToText (v); })
            .withValueFromStringFunction ([] (const juce::String& t) { return ParameterTexts::textToAmount (t); })));

    // An interval of 0 means no snapping. Both cutoffs share this range and start at opposite ends
    // of it, HPF at 10 and LPF at 20000.
    const auto cutoffRange = rangeWithCentre (10.0f, 20000.0f, 0.0f, 1000.0f);

    auto advanced = std::make_unique<juce::AudioProcessorParameterGroup> ("advanced", "Advanced", "/");
    // A choice parameter's value is the index into its list, so reordering the items or inserting
    // one before the end would change what saved states and automation select.
    advanced->addChild (std::make_unique<Choice> (id (Ids::limiterButton), "Limiter Mode", choiceList ({ "Off", "Safe", "Aggro" }), 0));
    advanced->addChild (std::make_unique<Choice> (id (Ids::channelMode), "Channel Mode (ignored in mono)", choiceList ({ "Stereo", "Dual Mono" }), 0));
    advanced->addChild (std::make_unique<Float> (id (Ids::hpfHz), "HPF", cutoffRange, 10.0f));
    advanced->addChild (std::make_unique<Float> (id (Ids::lpfHz), "LPF", cutoffRange, 20000.0f));
    advanced->addChild (std::make_unique<Choice> (id (Ids::filterButton), "Filters Placement", choiceList ({ "Pre Pedal", "Post Pedal" }), 0));
    advanced->addChild (std::make_unique<Bool> (id (Ids::wetPolarity), "Phase Flip", false));
    advanced->addChild (std::make_unique<Float> (id (Ids::msDelayForPhase), "Delay (ms)", juce::NormalisableRange<float> (0.0f, 6.0f, 0.01f), 0.0f));
    advanced->addChild (std::make_unique<Float> (id (Ids::globalMix), "Global Mix", 0.0f, 100.0f, 100.0f));

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // The layout takes ownership of the groups, so the three pointers are empty afterwards.
    layout.add (std::move (general), std::move (pedal), std::move (advanced));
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

    // The order has to match the RawParameter enum, because the values are looked up by that index
    // later, as processLoadingBlock does for inputGain. The loop below runs to the size of
    // rawParameterValues, so the list must not be shorter than that array.
    const char* rawIds[] = { Ids::inputGain, Ids::ryxDriveDb, Ids::ryxFreq, Ids::ryxAmount, Ids::outputGain,
                             Ids::bypassOn, Ids::limiterButton, Ids::channelMode, Ids::filterButton, Ids::hpfHz,
                             Ids::lpfHz, Ids::wetPolarity, Ids::msDelayForPhase, Ids::globalMix };

    for (size_t i = 0; i < rawParameterValues.size(); ++i)
        rawParameterValues[i] = parameterState.getRawParameterValue (rawIds[i]);

    // Stops the build when the id list and the tracked arrays differ in length; the loop below
    // indexes both with the same counter.
    static_assert (std::size (Ids::slotTracked) == numTrackedParameters);

    for (size_t i = 0; i < trackedParameterIds.size(); ++i)
    {
        trackedParameterIds[i] = Ids::slotTracked[i];
        // The parameter pointers are cached so that the dirty test can read values without looking
        // up ids. An id unknown to the tree leaves a null entry, which gets no listener and is
        // skipped by the readers.
        trackedParameters[i] = parameterState.getParameter (trackedParameterIds[i]);

        if (trackedParameters[i] != nullptr)
            parameterState.addParameterListener (trackedParameterIds[i], this);
    }

    // Created after the tracked parameters are filled in, because the callback takes a baseline
    // from them. The store shares the two loading flags with this class, so its loads can hold
    // back dirty tracking and the pedal chain in the same way as applyStateBlob does.
    presetStore = std::make_unique<PresetStore> (parameterState, RyxIdentity::companyName, RyxIdentity::productName,
                                                 &isLoadingState, &ignoreParameterChanges,
                                                 [this] (const juce::String& presetName)
                                                 {
                                                     // The live slot is looked up when the callback runs,
                                                     // so the name and the baseline go to the slot that
                                                     // is live at that moment.
                                                     const auto live = getActiveSlot();
                                                     setSlotPresetName (live, presetName);
                                                     captureSlotBaseline (live);
                                                     requestChangeNotification();
                                                 });
    presetStore->loadDefaultPreset();

    // Both stamps start at the present, so the first timer ticks measure a short gap and not the
    // whole time since the clock's zero.
    const auto now = currentTimeSeconds();
    lastAudioBlockSeconds = now;
    lastMeterTickSeconds = now;

    startTimer (16);
}

RyxAudioProcessor::~RyxAudioProcessor()
{
    cancelPendingUpdate();

    // parameterState is declared before the tracked arrays and so outlives them during
    // destruction. A listener left registered could then reach parameterChanged after those arrays
    // are gone.
    for (auto& parameterId : trackedParameterIds)
        if (parameterId.isNotEmpty())
            parameterState.removeParameterListener (parameterId, this);

    // Stopped here, while the members that timerCallback uses still exist; the Timer base class is
    // destroyed only after them.
    stopTimer();
}

//==============================================================================
const juce::String RyxAudioProcessor::getName() const  { return RyxIdentity::productName; }
void RyxAudioProcessor::releaseResources()              {}
double RyxAudioProcessor::getTailLengthSeconds() const  { return 0.0; }
bool RyxAudioProcessor::acceptsMidi() const             { return false; }
bool RyxAudioProcessor::producesMidi() const            { return false; }
bool RyxAudioProcessor::hasEditor() const               { return true; }
int RyxAudioProcessor::getNumPrograms()                 { return 1; }
int RyxAudioProcessor::getCurrentProgram()              { return 0; }
void RyxAudioProcessor::setCurrentProgram (int)         {}
const juce::String RyxAudioProcessor::getProgramName (int) { return {}; }
void RyxAudioProcessor::changeProgramName (int, const juce::String&) {}

juce::AudioProcessorEditor* RyxAudioProcessor::createEditor()
{
    return new RyxAudioProcessorEditor (*this);
}

bool RyxAudioProcessor::isLayoutSupported (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    const auto channels = output.size();
    // The sets themselves are compared, not just their sizes, so mono to stereo is refused, and so
    // is a disabled output with 0 channels.
    return (channels == 1 || channels == 2) && input == output;
}

bool RyxAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return isLayoutSupported (layouts.getMainInputChannelSet(), layouts.getMainOutputChannelSet());
}

//==============================================================================
void RyxAudioProcessor::requestChangeNotification()
{
    // Testing and setting in one step lets just one of several simultaneous callers go on to post;
    // the others are covered by its message.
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
    // Cleared before sending, so a change made from here on asks for a message of its own instead
    // of being taken as covered by this one.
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
    // A block size below 1 is replaced by 64, which keeps the piece size in processBlock usable.
    preparedBlockSize = maximumExpectedSamplesPerBlock < 1 ? 64 : maximumExpectedSamplesPerBlock;

    // Only the first prepare fills the slots; a later one, for instance after a rate change,
    // leaves both snapshots alone.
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

            // Emptiness is tested again for each slot, because a snapshot may have been stored
            // while the lock was released for the capture. Such a slot keeps its own content.
            const juce::SpinLock::ScopedLockType lock (slotLock);

            for (auto& blob : slotBlobs)
                if (blob.isEmpty())
                    blob = live;
        }

        slotsInitialised = true;
    }

    inputMeterLevel = outputMeterLevel = 0.0f;
    inputMeterPosition = outputMeterPosition = 0.0f;
    const auto now = currentTimeSeconds();
    lastAudioBlockSeconds = now;
    lastMeterTickSeconds = now;

    // The chain is prepared for the same block size that processBlock cuts to, so it is not handed
    // a longer run of samples than announced here.
    chain.prepare (fs, preparedBlockSize, readPedalTargets (rawParameterValues, fs));
}

void RyxAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();
    // preparedBlockSize is 0 until prepareToPlay has run. The lower limit of 1 keeps the loop's
    // step positive; with a step of 0 it would never end.
    const auto pieceSize = juce::jmax (1, preparedBlockSize);

    if (numSamples > pieceSize)
    {
        // With a prepared size of 512, a block of 1200 samples is handled as 512, 512 and 176.
        // Each piece fits the limit, so the recursion goes one level deep.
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
    const auto numChannels = juce::jmin (buffer.getNumChannels(), 2);

    if (numSamples == 0 || numChannels == 0)
    {
        // An empty block still counts as a sign of life; without the stamp the timer would start
        // to decay the meters and, after 0.2 s, report the audio as inactive.
        lastAudioBlockSeconds = currentTimeSeconds();
        return;
    }

    updateAudioActive();

    // While a state is being replaced the parameters may be a mix of old and new values, so the
    // chain is left out until the flag drops.
    if (isLoadingState.load() || ! chain.isPrepared())
    {
        processLoadingBlock (buffer, numChannels);
        return;
    }

    // The block runs at the rate prepareToPlay settled on, the rate its filters were designed for.
    const auto targets = readPedalTargets (rawParameterValues, preparedSampleRate);
    const auto peaks = chain.process (buffer.getArrayOfWritePointers(), numChannels, numSamples, targets);

    // In mono only the left peak is used; in stereo the meter follows the louder channel.
    updateMeters (peaks.input, numChannels > 1 ? juce::jmax (peaks.outputLeft, peaks.outputRight) : peaks.outputLeft,
                  numSamples);
}

// Stands in for the chain during a load: the samples pass unchanged except that non-finite ones
// become 0. The input gain is applied to the input meter's reading only, not to the audio. +20 dB,
// for example, makes a sample of 0.05 read as 0.5.
void RyxAudioProcessor::processLoadingBlock (juce::AudioBuffer<float>& buffer, int numChannels)
{
    float gain = 0.0f;

    if (auto* p = rawParameterValues[(size_t) RawParameter::inputGain])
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

            // A finite sample times the gain can still overflow to infinity; such a product is
            // left out of the peak.
            if (const auto in = std::abs (data[i] * gain); std::isfinite (in))
                inputPeak = juce::jmax (inputPeak, in);

            outputPeak = juce::jmax (outputPeak, std::abs (data[i]));
        }
    }

    updateMeters (inputPeak, outputPeak, buffer.getNumSamples());
}

void RyxAudioProcessor::updateMeters (float inputPeak, float outputPeak, int numSamples)
{
    auto follow = [this, numSamples] (std::atomic<float>& level, std::atomic<float>& position, float peak)
    {
        auto l = level.load (std::memory_order_relaxed);
        auto p = position.load (std::memory_order_relaxed);
        // smoothMeter updates plain floats in place, so the atomics are copied to locals and
        // written back. It gets the sample count and rate because blocks vary in length.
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
    // Without a play head, or when it gives no position, the audio counts as active, since there
    // is no transport to say otherwise.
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

    // Two thresholds apply to the gap since the last block: from 0.05 s the meters decay here,
    // while the active flag holds until 0.2 s.
    if (since >= 0.2)
        audioActive = false;

    if (since < 0.05)
    {
        // While blocks arrive, updateMeters does the smoothing. Only the tick stamp moves on, so
        // the first decay step after a stop covers about one tick and not the whole playing time.
        lastMeterTickSeconds = now;
        return;
    }

    const auto lastTick = lastMeterTickSeconds.load();
    const auto dt = lastTick > 0.0 ? now - lastTick : 1.0 / 60.0;
    lastMeterTickSeconds = now;

    // The factor depends on the measured time, so a late tick decays further instead of slowing
    // the fall.
    const auto k = LevelMeter::decayFactor (dt);
    const auto in = inputMeterLevel.load() * k;
    const auto out = outputMeterLevel.load() * k;

    // 0.00001 is -100 dB relative to 1.0. Once both levels are below it they snap to 0, as
    // multiplying by a factor would only approach it.
    if (in < 0.00001f && out < 0.00001f)
    {
        inputMeterLevel = outputMeterLevel = 0.0f;
        inputMeterPosition = outputMeterPosition = 0.0f;
        return;
    }

    inputMeterLevel = in;
    outputMeterLevel = out;
    inputMeterPosition = LevelMeter::levelToPosition (in);
    outputMeterPosition = LevelMeter::levelToPosition (out);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new RyxAudioProcessor();
}
