#include "PedalChain.h"

// The stereo equaliser runs in two SSE lanes where the intrinsics exist, in plain scalar code
// elsewhere (and on request, so that tests check both paths).
#if JUCE_USE_SSE_INTRINSICS
 #define RYX_STEREO_SSE 1
 #include "StereoBiquadChain.h"
#else
 #define RYX_STEREO_SSE 0
#endif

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
    *stageCoefficients[bandPassStage] = juce::dsp::IIR::ArrayCoefficients<float>::makeBandPass (
        sampleRate, std::clamp (frequencyHz, 30.0f, 5000.0f), bandPassQForDrive (driveDb));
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

    // The samples go through in batches, in four passes: the smoothed values of every sample,
    // the input and pre-filters, the equaliser stages, then saturation, delay, limiter and mix.
    // Each sample sees exactly the values and filter states it would see if it went through
    // alone; the passes only keep the library calls (tan, tanh) out of the loop that holds the
    // equaliser states in registers.
    constexpr int batchSize = 32;
    float inGain[batchSize], outGain[batchSize], mixAmount[batchSize], bypass[batchSize],
          placement[batchSize], wetSign[batchSize], delay[batchSize], amount[batchSize],
          driveGain[batchSize], bandPass[batchSize][5];
    Svf::Coefficients highPass[batchSize], lowPass[batchSize];
    float in[2][batchSize], dry[2][batchSize], wet[2][batchSize];
    bool blewUp = false;

    if (! stepping)
    {
        wetDelay.setDelay (currentDelay());

        // Constant block: every sample takes the same values.
        const auto* bp = stageCoefficients[bandPassStage]->getRawCoefficients();
        const auto mixNow = std::clamp (bypassSmoother.getCurrentValue() * mixSmoother.getCurrentValue(), 0.0f, 1.0f);
        const auto driveNow = decibelsToGain (driveSmoother.getCurrentValue());

        for (int j = 0; j < batchSize; ++j)
        {
            inGain[j] = inputGainSmoother.getCurrentValue();
            outGain[j] = outputGainSmoother.getCurrentValue();
            mixAmount[j] = mixNow;
            bypass[j] = bypassSmoother.getCurrentValue();
            placement[j] = placementSmoother.getCurrentValue();
            wetSign[j] = wetSignSmoother.getCurrentValue();
            delay[j] = -1.0f;   // keeps the delay set above
            amount[j] = amountSmoother.getCurrentValue();
            driveGain[j] = driveNow;
            std::copy (bp, bp + 5, bandPass[j]);
            highPass[j] = preHighPass.getCoefficients();
            lowPass[j] = preLowPass.getCoefficients();
        }
    }

    for (int start = 0; start < numSamples; start += batchSize)
    {
        const auto n = std::min (batchSize, numSamples - start);

        // 1. Smoothed values, in the smoothers' order; the band-pass is designed with the drive
        //    before this sample's step.
        if (stepping)
        {
            for (int j = 0; j < n; ++j)
            {
                inGain[j] = inputGainSmoother.getNextValue();
                outGain[j] = outputGainSmoother.getNextValue();
                const auto mix = mixSmoother.getNextValue();
                bypass[j] = bypassSmoother.getNextValue();
                placement[j] = placementSmoother.getNextValue();
                wetSign[j] = wetSignSmoother.getNextValue();
                delaySmoother.getNextValue();
                delay[j] = currentDelay();
                amount[j] = amountSmoother.getNextValue();
                const auto frequency = frequencySmoother.getNextValue();
                designBandPass (driveSmoother.getCurrentValue(), frequency);
                const auto* bp = stageCoefficients[bandPassStage]->getRawCoefficients();
                std::copy (bp, bp + 5, bandPass[j]);
                mixAmount[j] = std::clamp (bypass[j] * mix, 0.0f, 1.0f);
                const auto hp = highPassSmoother.getNextValue();
                const auto lp = lowPassSmoother.getNextValue();
                setFilterCutoffs (hp, lp);
                highPass[j] = preHighPass.getCoefficients();
                lowPass[j] = preLowPass.getCoefficients();
                driveGain[j] = decibelsToGain (driveSmoother.getNextValue());
            }
        }

        // 2. Input, input gain and the filters placed before the pedal.
        for (int j = 0; j < n; ++j)
        {
            const auto preAmount = 1.0f - placement[j];

            for (int c = 0; c < numToProcess; ++c)
            {
                const auto x = channels[c][start + j];
                in[c][j] = std::isfinite (x) ? x : 0.0f;
                const auto d = in[c][j] * inGain[j];
                dry[c][j] = d;

                if (const auto a = std::abs (d); std::isfinite (a))
                    peaks.input = std::max (peaks.input, a);

                auto w = d;

                if (preAmount > activeEpsilon)
                {
                    const auto t = preLowPass.processSample (c, preHighPass.processSample (c, w, highPass[j]), lowPass[j]);
                    w = w + (t - w) * preAmount;
                }

                wet[c][j] = w;
            }
        }

        // 3. Stages 1 and 2, the drive gain, then stages 3 to 9.
       #if RYX_STEREO_SSE
        if (twoChannels && ! scalarOnly)
        {
            StereoBiquadChain<numStages> stages (biquadStages);

            for (int j = 0; j < n; ++j)
            {
                stages.loadCoefficients ((size_t) bandPassStage, bandPass[j]);
                auto v = stages.process (_mm_setr_ps (wet[0][j], wet[1][j], 0.0f, 0.0f), 0, 2);
                v = stages.process (_mm_mul_ps (v, _mm_set1_ps (driveGain[j])), 2, (size_t) numStages);
                alignas (16) float lanes[4];
                _mm_store_ps (lanes, v);
                wet[0][j] = lanes[0];
                wet[1][j] = lanes[1];
            }
        }
        else
       #endif
        {
            auto& stages = biquadStages;

            for (int c = 0; c < numToProcess; ++c)
            {
                for (int j = 0; j < n; ++j)
                {
                    auto w = stages[1][(size_t) c].processSample (stages[0][(size_t) c].processSample (wet[c][j]));
                    w *= driveGain[j];

                    for (size_t s = 2; s < (size_t) numStages; ++s)
                        w = s == (size_t) bandPassStage ? stages[s][(size_t) c].processSample (w, bandPass[j])
                                                        : stages[s][(size_t) c].processSample (w);

                    wet[c][j] = w;
                }
            }
        }

        // 4. Saturator, filters after the pedal, delay and polarity, amount, output gain,
        //    limiter and the crossfade with the untouched input.
        for (int j = 0; j < n; ++j)
        {
            float y[2] = { 0.0f, 0.0f };

            for (int c = 0; c < numToProcess; ++c)
            {
                auto w = wet[c][j];

                if (bypass[j] > activeEpsilon)
                    w = std::tanh (w);

                if (placement[j] > activeEpsilon)
                {
                    const auto t = postLowPass.processSample (c, postHighPass.processSample (c, w, highPass[j]), lowPass[j]);
                    w = w + (t - w) * placement[j];
                }

                wetDelay.pushSample (c, w);
                const auto delayed = wetDelay.popSample (c, delay[j]) * wetSign[j];

                y[c] = (dry[c][j] + amount[j] * delayed) * outGain[j];
            }

            OutputLimiter::limitSamplePair (limiterGains, limiterMode, y[0], y[1], twoChannels, linked,
                                            threshold, ceiling);

            for (int c = 0; c < numToProcess; ++c)
            {
                auto out = in[c][j] * (1.0f - mixAmount[j]) + y[c] * mixAmount[j];

                if (! std::isfinite (out))
                {
                    out = 0.0f;
                    blewUp = true;
                }

                channels[c][start + j] = out;
                auto& peak = c == 0 ? peaks.outputLeft : peaks.outputRight;
                peak = std::max (peak, std::abs (out));
            }
        }
    }

    if (blewUp)
        resetState();

    return peaks;
}
