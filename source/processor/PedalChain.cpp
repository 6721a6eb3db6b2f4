#include "PedalChain.h"

#include "StereoBiquadChain.h"

#include <cmath>
#include <optional>

namespace
{
float readFloat (std::atomic<float>* p, float fallback, float lo, float hi) noexcept
{
    if (p == nullptr)
        return fallback;

    const auto v = p->load (std::memory_order_relaxed);
    return std::isfinite (v) ? std::clamp (v, lo, hi) : fallback;
}

int readChoice (std::atomic<float>* p, int maxIndex) noexcept
{
    if (p == nullptr)
        return 0;

    const auto v = p->load (std::memory_order_relaxed);

    if (! std::isfinite (v))
        return 0;

    return (int) std::clamp (std::lroundf (v), 0L, (long) maxIndex);
}

bool readSwitch (std::atomic<float>* p) noexcept
{
    return p != nullptr && p->load (std::memory_order_relaxed) > 0.5f;
}

float decibelsToGain (float db) noexcept
{
    return std::pow (10.0f, db * 0.05f);
}

constexpr float activeEpsilon = 0.000001f;
}

double sanitiseSampleRate (double rate) noexcept
{
    return (std::isfinite (rate) && rate >= 8000.0) ? rate : 44100.0;
}

PedalTargets readPedalTargets (const RawParameterValues& raw, double fs)
{
    auto get = [&raw] (RawParameter p) { return raw[(size_t) p]; };
    const auto nyquistLimit = 0.49f * (float) fs;

    PedalTargets t;
    t.inputGain = decibelsToGain (readFloat (get (RawParameter::inputGain), 0.0f, -30.0f, 30.0f));
    t.outputGain = decibelsToGain (readFloat (get (RawParameter::outputGain), 0.0f, -30.0f, 30.0f));
    t.driveDb = readFloat (get (RawParameter::ryxDriveDb), 18.0f, 0.0f, 36.0f);
    t.frequencyHz = readFloat (get (RawParameter::ryxFreq), 1000.0f, 30.0f, 5000.0f);
    t.amount = readFloat (get (RawParameter::ryxAmount), 0.5f, 0.0f, 1.0f);
    t.mix = readFloat (get (RawParameter::globalMix), 100.0f, 0.0f, 100.0f) / 100.0f;
    t.highPassHz = readFloat (get (RawParameter::hpfHz), 10.0f, 10.0f, nyquistLimit);
    t.lowPassHz = readFloat (get (RawParameter::lpfHz), 20000.0f, 10.0f, nyquistLimit);
    t.delayMs = readFloat (get (RawParameter::msDelayForPhase), 0.0f, 0.0f, 6.0f);
    t.limiterMode = readChoice (get (RawParameter::limiterButton), 2);
    t.dualMono = readChoice (get (RawParameter::channelMode), 1) == 1;
    t.placement = readChoice (get (RawParameter::filterButton), 1) == 1 ? 1.0f : 0.0f;
    t.bypass = readSwitch (get (RawParameter::bypassOn)) ? 0.0f : 1.0f;
    t.wetSign = readSwitch (get (RawParameter::wetPolarity)) ? -1.0f : 1.0f;
    return t;
}

float PedalChain::bandPassQForDrive (float driveDb) noexcept
{
    const auto d = std::clamp (driveDb, 0.0f, 24.0f);
    return d <= 12.0f ? 0.4f : 0.4f + (d - 12.0f) * 0.6f / 12.0f;
}

PedalChain::RampLengths PedalChain::rampLengthsFor (double fs) noexcept
{
    auto steps = [fs] (double seconds) { return (int) std::floor (fs * seconds); };
    return { steps (0.02), steps ((double) 0.02f), steps ((double) 0.05f), steps ((double) 0.023f) };
}

void PedalChain::prepare (double fs, int blockSize, const PedalTargets& targets)
{
    juce::ignoreUnused (blockSize);   // everything runs per sample: nothing is sized by the block

    sampleRate = fs;
    const auto sr = (float) fs;

    // Fixed equaliser: shelf and peak gains of 1 leave their stage neutral.
    using Make = Coefficients;
    stageCoefficients = {
        Make::makeHighPass (fs, 20.0f, 0.7f),
        Make::makePeakFilter (fs, 2500.0f, 0.5f, 1.0f),
        Make::makeHighPass (fs, 12.0f, 0.707f),
        Make::makeLowShelf (fs, 220.0f, 0.707f, 1.0f),
        Make::makeBandPass (fs, targets.frequencyHz, bandPassQForDrive (targets.driveDb)),
        Make::makePeakFilter (fs, 2500.0f, 0.5f, 1.0f),
        Make::makeLowShelf (fs, 300.0f, 0.707f, 1.0f),
        Make::makeHighShelf (fs, 900.0f, 0.707f, 1.0f),
        Make::makeLowPass (fs, std::min (0.49f * sr, 20000.0f), 0.7f),
    };

    for (size_t i = 0; i < biquadStages.size(); ++i)
        for (auto& f : biquadStages[i])
        {
            f.coefficients = stageCoefficients[i];
            f.reset();
        }

    designedDrive = designedFrequency = -1.0f;
    designBandPass (targets.driveDb, targets.frequencyHz);

    const auto resonance = 1.0f / std::sqrt (2.0f);
    const std::pair<Svf*, Svf::Type> svfs[] = {
        { &preHighPass, Svf::Type::highpass },
        { &preLowPass, Svf::Type::lowpass },
        { &postHighPass, Svf::Type::highpass },
        { &postLowPass, Svf::Type::lowpass },
    };

    for (auto& [svf, type] : svfs)
    {
        svf->prepare (fs);
        svf->setType (type);
        svf->setResonance (resonance);
    }

    currentHighPass = currentLowPass = -1.0f;
    setFilterCutoffs (targets.highPassHz, targets.lowPassHz);

    const auto ramps = rampLengthsFor (fs);
    auto jump = [] (Smoother& s, int steps, float value)
    {
        s.reset (steps);
        s.setCurrentAndTargetValue (value);
    };

    jump (highPassSmoother, ramps.cutoffAndPlacement, targets.highPassHz);
    jump (lowPassSmoother, ramps.cutoffAndPlacement, targets.lowPassHz);
    jump (placementSmoother, ramps.cutoffAndPlacement, targets.placement);
    jump (driveSmoother, ramps.gainsMixBypassDriveFrequencyAmount, targets.driveDb);
    jump (frequencySmoother, ramps.gainsMixBypassDriveFrequencyAmount, targets.frequencyHz);
    jump (amountSmoother, ramps.gainsMixBypassDriveFrequencyAmount, targets.amount);
    jump (inputGainSmoother, ramps.gainsMixBypassDriveFrequencyAmount, targets.inputGain);
    jump (outputGainSmoother, ramps.gainsMixBypassDriveFrequencyAmount, targets.outputGain);
    jump (mixSmoother, ramps.gainsMixBypassDriveFrequencyAmount, targets.mix);
    jump (bypassSmoother, ramps.gainsMixBypassDriveFrequencyAmount, targets.bypass);
    jump (wetSignSmoother, ramps.wetSign, targets.wetSign);

    limiterGains = {};
    limiterGains.lastMode = targets.limiterMode;
    limiterGains.releaseCoefficient = OutputLimiter::releaseCoefficient (fs, targets.limiterMode);
    lastDualMono = targets.dualMono;

    wetDelayCapacity = (int) juce::jlimit (0.0f, (float) maxDelayCapacity, std::ceil (sr * 0.006f));
    wetDelay.setMaximumDelayInSamples (wetDelayCapacity + 8);
    jump (delaySmoother, ramps.delay, delayInSamples (targets.delayMs));

    prepared = true;
}

float PedalChain::delayInSamples (float delayMs) const noexcept
{
    return juce::jlimit (0.0f, (float) wetDelayCapacity, delayMs * 0.001f * (float) sampleRate);
}

void PedalChain::designBandPass (float driveDb, float frequencyHz) noexcept
{
    if (juce::exactlyEqual (driveDb, designedDrive) && juce::exactlyEqual (frequencyHz, designedFrequency))
        return;   // same inputs give the same coefficients: skip the trigonometry

    designedDrive = driveDb;
    designedFrequency = frequencyHz;
    designedQ = bandPassQForDrive (driveDb);
    *stageCoefficients[bandPassStage] = juce::dsp::IIR::ArrayCoefficients<float>::makeBandPass (
        sampleRate, std::clamp (frequencyHz, 30.0f, 5000.0f), designedQ);
}

void PedalChain::setFilterCutoffs (float highPassHz, float lowPassHz) noexcept
{
    if (! juce::exactlyEqual (highPassHz, currentHighPass))
    {
        currentHighPass = highPassHz;
        preHighPass.setCutoffFrequency (highPassHz);
        postHighPass.copyCoefficientsFrom (preHighPass);
    }

    if (! juce::exactlyEqual (lowPassHz, currentLowPass))
    {
        currentLowPass = lowPassHz;
        preLowPass.setCutoffFrequency (lowPassHz);
        postLowPass.copyCoefficientsFrom (preLowPass);
    }
}

void PedalChain::setTargets (const PedalTargets& t) noexcept
{
    bypassSmoother.setTargetValue (t.bypass);
    inputGainSmoother.setTargetValue (t.inputGain);
    outputGainSmoother.setTargetValue (t.outputGain);
    mixSmoother.setTargetValue (t.mix);

    if (t.limiterMode != limiterGains.lastMode)
    {
        limiterGains.releaseCoefficient = OutputLimiter::releaseCoefficient (sampleRate, t.limiterMode);
        limiterGains.lastMode = t.limiterMode;
    }

    driveSmoother.setTargetValue (t.driveDb);
    frequencySmoother.setTargetValue (t.frequencyHz);
    amountSmoother.setTargetValue (t.amount);

    designBandPass (driveSmoother.getCurrentValue(), frequencySmoother.getCurrentValue());

    placementSmoother.setTargetValue (t.placement);
    wetSignSmoother.setTargetValue (t.wetSign);
    highPassSmoother.setTargetValue (t.highPassHz);
    lowPassSmoother.setTargetValue (t.lowPassHz);
    delaySmoother.setTargetValue (delayInSamples (t.delayMs));
}

std::array<PedalChain::Smoother*, 12> PedalChain::allSmoothers() noexcept
{
    return { &mixSmoother, &driveSmoother, &inputGainSmoother, &outputGainSmoother, &bypassSmoother,
             &amountSmoother, &frequencySmoother, &wetSignSmoother, &placementSmoother,
             &highPassSmoother, &lowPassSmoother, &delaySmoother };
}

bool PedalChain::isSettled() const noexcept
{
    for (auto* s : const_cast<PedalChain*> (this)->allSmoothers())
        if (s->isSmoothing())
            return false;

    return true;
}

void PedalChain::resetState() noexcept
{
    for (auto& stage : biquadStages)
        for (auto& f : stage)
            f.reset();

    for (auto* svf : { &preHighPass, &preLowPass, &postHighPass, &postLowPass })
        svf->reset();

    wetDelay.reset();
    limiterGains.left = limiterGains.right = limiterGains.linked = 1.0f;

    for (auto* s : allSmoothers())
        if (! std::isfinite (s->getCurrentValue()) || ! std::isfinite (s->getTargetValue()))
            s->setCurrentAndTargetValue (0.0f);
}

PedalChain::Peaks PedalChain::process (float* const* channels, int numChannels, int numSamples,
                                       const PedalTargets& targets) noexcept
{
    if (! prepared || numSamples <= 0 || numChannels <= 0)
        return {};

    // A fixed channel count lets the compiler unroll and interleave the two channels' chains.
    return numChannels >= 2 ? processChannels<2> (channels, numSamples, targets)
                            : processChannels<1> (channels, numSamples, targets);
}

template <int numToProcess>
PedalChain::Peaks PedalChain::processChannels (float* const* channels, int numSamples, const PedalTargets& targets) noexcept
{
    Peaks peaks;
    constexpr auto twoChannels = numToProcess == 2;

    // Limiter mode and the dual-mono arrangement come between the gain and the drive targets.
    setTargets (targets);

    if (twoChannels)
        OutputLimiter::arrangeForDualMono (limiterGains, lastDualMono, targets.dualMono);

    const auto threshold = OutputLimiter::threshold;
    const auto ceiling = OutputLimiter::ceiling;
    const auto limiterMode = limiterGains.lastMode;
    const auto linked = twoChannels && ! targets.dualMono;
    const auto stepping = alwaysStepSmoothers || ! isSettled();
    const auto capacity = (float) wetDelayCapacity;

    auto currentDelay = [this, capacity]
    {
        const auto d = delaySmoother.getCurrentValue();
        return std::isfinite (d) ? std::clamp (d, 0.0f, capacity) : 0.0f;
    };

    auto inGain = inputGainSmoother.getCurrentValue();
    auto outGain = outputGainSmoother.getCurrentValue();
    auto mix = mixSmoother.getCurrentValue();
    auto bypass = bypassSmoother.getCurrentValue();
    auto placement = placementSmoother.getCurrentValue();
    auto wetSign = wetSignSmoother.getCurrentValue();
    auto delay = currentDelay();
    auto amount = amountSmoother.getCurrentValue();
    auto driveGain = decibelsToGain (driveSmoother.getCurrentValue());
    auto mixAmount = std::clamp (bypass * mix, 0.0f, 1.0f);
    bool blewUp = false;

    if (! stepping)
        wetDelay.setDelay (delay);

    {
    // Stereo runs the equaliser stages of both channels side by side; mono uses the scalar filters.
    std::optional<StereoBiquadChain<numStages>> stereoStages;

    if constexpr (twoChannels)
        stereoStages.emplace (biquadStages);

    for (int i = 0; i < numSamples; ++i)
    {
        if (stepping)
        {
            inGain = inputGainSmoother.getNextValue();
            outGain = outputGainSmoother.getNextValue();
            mix = mixSmoother.getNextValue();
            bypass = bypassSmoother.getNextValue();
            placement = placementSmoother.getNextValue();
            wetSign = wetSignSmoother.getNextValue();
            delaySmoother.getNextValue();
            delay = currentDelay();
            amount = amountSmoother.getNextValue();
            const auto frequency = frequencySmoother.getNextValue();
            designBandPass (driveSmoother.getCurrentValue(), frequency);

            if constexpr (twoChannels)
                stereoStages->loadCoefficients ((size_t) bandPassStage);

            mixAmount = std::clamp (bypass * mix, 0.0f, 1.0f);
            const auto highPass = highPassSmoother.getNextValue();
            const auto lowPass = lowPassSmoother.getNextValue();
            setFilterCutoffs (highPass, lowPass);
        }

        float in[2] = { 0.0f, 0.0f }, dry[2] = { 0.0f, 0.0f }, y[2] = { 0.0f, 0.0f };

        for (int c = 0; c < numToProcess; ++c)
        {
            const auto x = channels[c][i];
            in[c] = std::isfinite (x) ? x : 0.0f;
            dry[c] = in[c] * inGain;

            if (const auto a = std::abs (dry[c]); std::isfinite (a))
                peaks.input = std::max (peaks.input, a);
        }

        if (stepping)
            driveGain = decibelsToGain (driveSmoother.getNextValue());

        const auto preAmount = 1.0f - placement;
        float wet[2] = { 0.0f, 0.0f };

        for (int c = 0; c < numToProcess; ++c)
        {
            auto w = dry[c];

            if (preAmount > activeEpsilon)
            {
                const auto t = preLowPass.processSample (c, preHighPass.processSample (c, w));
                w = w + (t - w) * preAmount;
            }

            wet[c] = w;
        }

        // Stages 1 and 2, the drive gain, then stages 3 to 9.
        if constexpr (twoChannels)
        {
            auto v = stereoStages->process (_mm_setr_ps (wet[0], wet[1], 0.0f, 0.0f), 0, 2);
            v = stereoStages->process (_mm_mul_ps (v, _mm_set1_ps (driveGain)), 2, (size_t) numStages);
            alignas (16) float lanes[4];
            _mm_store_ps (lanes, v);
            wet[0] = lanes[0];
            wet[1] = lanes[1];
        }
        else
        {
            auto& stages = biquadStages;
            auto w = stages[1][0].processSample (stages[0][0].processSample (wet[0]));
            w *= driveGain;

            for (size_t s = 2; s < (size_t) numStages; ++s)
                w = stages[s][0].processSample (w);

            wet[0] = w;
        }

        for (int c = 0; c < numToProcess; ++c)
        {
            auto w = wet[c];

            if (bypass > activeEpsilon)
                w = std::tanh (w);

            if (placement > activeEpsilon)
            {
                const auto t = postLowPass.processSample (c, postHighPass.processSample (c, w));
                w = w + (t - w) * placement;
            }

            wetDelay.pushSample (c, w);
            // A constant delay was set once for the block; -1 keeps it.
            const auto delayed = wetDelay.popSample (c, stepping ? delay : -1.0f) * wetSign;

            y[c] = (dry[c] + amount * delayed) * outGain;
        }

        OutputLimiter::limitSamplePair (limiterGains, limiterMode, y[0], y[1], twoChannels, linked,
                                        threshold, ceiling);

        for (int c = 0; c < numToProcess; ++c)
        {
            auto out = in[c] * (1.0f - mixAmount) + y[c] * mixAmount;

            if (! std::isfinite (out))
            {
                out = 0.0f;
                blewUp = true;
            }

            channels[c][i] = out;
            auto& peak = c == 0 ? peaks.outputLeft : peaks.outputRight;
            peak = std::max (peak, std::abs (out));
        }
    }
    }   // the stereo stages hand their state back to the filters here

    if (blewUp)
        resetState();

    return peaks;
}
