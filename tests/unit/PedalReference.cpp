/*
 * Runs audio through input gain, crossfaded filters before or after a driven nine-stage equaliser,
 * tanh, a delay and a limiter, then blends the result with the dry input. prepare fixes the rate,
 * designs the stages and sets the smoothers straight to their values, and must come before
 * process. process cuts the buffer into pieces. For each piece the settings become clamped
 * targets, and the smoothers then walk towards them sample by sample. Filter, delay, smoother and
 * limiter state carries over from piece to piece, so the output depends on where parameter changes
 * fall among the pieces.
 */
#include "PedalReference.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float activeEpsilon = 0.000001f;

// NaN and both infinities give the fallback, not the nearest limit, and the fallback itself is not
// clamped.
float limited (float value, float fallback, float lo, float hi)
{
    return std::isfinite (value) ? std::clamp (value, lo, hi) : fallback;
}

// Halves round away from zero, so 0.5 gives 1 and 1.5 gives 2. Negative and non-finite values give
// 0.
int choiceIndex (float value, int maxIndex)
{
    return std::isfinite (value) ? (int) std::clamp (std::lroundf (value), 0L, (long) maxIndex) : 0;
}

float decibelsToGain (float db)
{
    return std::pow (10.0f, db * 0.05f);
}

// Flat at 0.4 up to 12 dB, then rising linearly to 1.0 at 24 dB, where it stays although the drive
// itself goes to 36. At 18 dB it is 0.4 + 6 * 0.6 / 12 = 0.7.
float bandPassQ (float driveDb)
{
    const auto d = std::clamp (driveDb, 0.0f, 24.0f);
    return d <= 12.0f ? 0.4f : 0.4f + (d - 12.0f) * 0.6f / 12.0f;
}
}

// Depends on fs and delayCapacity, so both must be set before the call. The bypass target is
// inverted: 1 means the effect is heard, 0 means bypassed.
PedalReference::Targets PedalReference::read (const Settings& s) const
{
    const auto cutoffLimit = 0.49f * (float) fs;
    const auto wantsPost = choiceIndex (s.filterButton, 1) == 1;

    Targets t;
    t.bypass = s.bypassOn > 0.5f ? 0.0f : 1.0f;
    t.inputGain = decibelsToGain (limited (s.inputGain, 0.0f, -30.0f, 30.0f));
    t.outputGain = decibelsToGain (limited (s.outputGain, 0.0f, -30.0f, 30.0f));
    t.mix = limited (s.globalMix, 100.0f, 0.0f, 100.0f) / 100.0f;
    t.driveDb = limited (s.driveDb, 18.0f, 0.0f, 36.0f);
    t.frequencyHz = limited (s.frequencyHz, 1000.0f, 30.0f, 5000.0f);
    t.amount = limited (s.amount, 0.5f, 0.0f, 1.0f);
    // The inequality works as an exclusive or: the fault flips whichever placement was asked for.
    // 1 puts the filters after the pedal, 0 before it.
    t.placement = (wantsPost != (fault == Fault::filterPlacementSwapped)) ? 1.0f : 0.0f;
    t.wetSign = s.wetPolarity > 0.5f ? -1.0f : 1.0f;
    t.highPass = limited (s.hpfHz, 10.0f, 10.0f, cutoffLimit);
    t.lowPass = limited (s.lpfHz, 20000.0f, 10.0f, cutoffLimit);
    t.delaySamples = std::clamp (limited (s.delayMs, 0.0f, 0.0f, 6.0f) * 0.001f * (float) fs, 0.0f, (float) delayCapacity);
    t.limiterMode = choiceIndex (s.limiterButton, 2);
    t.dualMono = choiceIndex (s.channelMode, 1) == 1;
    return t;
}

// One-pole factor applied per sample, with a time constant of 10 ms in mode 2 and 150 ms
// otherwise. At 44100 Hz mode 2 gives exp (-1 / 441), about 0.9977.
float PedalReference::releaseCoefficient (double sampleRate, int mode)
{
    const auto seconds = mode == 2 ? 0.01f : 0.15f;
    return std::exp (-1.0f / ((float) sampleRate * seconds));
}

// Overwrites the values inside the existing coefficient object, which the stage 4 filters of both
// channels point to, so both follow at once and keep their state. The object exists only after
// prepare.
void PedalReference::designBandPass (float driveDb, float frequencyHz)
{
    const auto q = bandPassQ (driveDb) + (fault == Fault::bandPassQOffByATenth ? 0.1f : 0.0f);
    *stageCoefficients[4] = juce::dsp::IIR::ArrayCoefficients<float>::makeBandPass (fs, std::clamp (frequencyHz, 30.0f, 5000.0f), q);
}

void PedalReference::prepare (double sampleRate, int maximumBlockSize, const Settings& settings)
{
    fs = (std::isfinite (sampleRate) && sampleRate >= 8000.0) ? sampleRate : 44100.0;
    blockSize = maximumBlockSize < 1 ? 64 : maximumBlockSize;

    // The capacity comes first: the delay target is limited by it.
    delayCapacity = (int) std::clamp (std::ceil ((float) fs * 0.006f), 0.0f, 8192.0f);
    const auto t = read (settings);
    lastDualMono = t.dualMono;

    // The order is the signal order: the first two stages run before the drive gain, the rest
    // after it. Shelves and peaks with gain 1 are flat. Stage 4 is a starting design that
    // processPiece replaces before any sample reaches it.
    stageCoefficients = {
        Coefficients::makeHighPass (fs, fault == Fault::highPassStageAt30Hz ? 30.0f : 20.0f, 0.7f),
        Coefficients::makePeakFilter (fs, 2500.0f, 0.5f, 1.0f),
        Coefficients::makeHighPass (fs, 12.0f, 0.707f),
        Coefficients::makeLowShelf (fs, 220.0f, 0.707f, 1.0f),
        Coefficients::makeBandPass (fs, t.frequencyHz, bandPassQ (t.driveDb)),
        Coefficients::makePeakFilter (fs, 2500.0f, 0.5f, 1.0f),
        Coefficients::makeLowShelf (fs, 300.0f, 0.707f, 1.0f),
        Coefficients::makeHighShelf (fs, 900.0f, 0.707f, 1.0f),
        Coefficients::makeLowPass (fs, (float) std::min (0.49 * fs, 20000.0), 0.7f),
    };

    for (size_t s = 0; s < stages.size(); ++s)
        for (auto& filter : stages[s])
        {
            filter.coefficients = stageCoefficients[s];
            filter.reset();
        }

    const juce::dsp::ProcessSpec spec { fs, (juce::uint32) blockSize, 2 };
    const std::pair<Svf*, juce::dsp::StateVariableTPTFilterType> svfs[] = {
        { &preHighPass, juce::dsp::StateVariableTPTFilterType::highpass },
        { &preLowPass, juce::dsp::StateVariableTPTFilterType::lowpass },
        { &postHighPass, juce::dsp::StateVariableTPTFilterType::highpass },
        { &postLowPass, juce::dsp::StateVariableTPTFilterType::lowpass },
    };

    for (auto& [svf, type] : svfs)
    {
        svf->prepare (spec);
        svf->setType (type);
        svf->setResonance ((float) (1.0 / std::sqrt (2.0)));
        svf->setCutoffFrequency (type == juce::dsp::StateVariableTPTFilterType::highpass ? t.highPass : t.lowPass);
        svf->reset();
    }

    auto jump = [this] (Smoothed& s, double seconds, float value)
    {
        s.reset (fs, seconds);   // floor (fs * seconds) steps, in double precision
        s.setCurrentAndTargetValue (value);
    };

    jump (highPass, 0.02, t.highPass);
    jump (lowPass, 0.02, t.lowPass);
    jump (placement, 0.02, t.placement);
    // The float literal matters: 0.02f lies just below 0.02, so at 44100 Hz these ramps take 881
    // steps, while the three above take 882.
    jump (drive, (double) 0.02f, t.driveDb);
    jump (frequency, (double) 0.02f, t.frequencyHz);
    jump (amount, (double) 0.02f, t.amount);
    jump (inputGain, (double) 0.02f, t.inputGain);
    jump (outputGain, (double) 0.02f, t.outputGain);
    jump (mix, (double) 0.02f, t.mix);
    jump (bypass, (double) 0.02f, t.bypass);
    jump (wetSign, (double) 0.05f, t.wetSign);

    gainLeft = gainRight = gainLinked = 1.0f;
    limiterMode = t.limiterMode;
    release = releaseCoefficient (fs, limiterMode);

    wetDelay.setMaximumDelayInSamples (delayCapacity + 8);
    wetDelay.prepare (spec);
    wetDelay.reset();
    jump (delay, (double) 0.023f, t.delaySamples);
}

// A host block of 700 with a prepared size of 512 runs as 512 and then 188 samples. Channels after
// the second are left untouched.
void PedalReference::process (juce::AudioBuffer<float>& buffer, const Settings& settings)
{
    const auto n = buffer.getNumSamples();
    const auto piece = std::max (1, blockSize);

    for (int start = 0; start < n; start += piece)
    {
        float* channels[2] = { buffer.getWritePointer (0, start),
                               buffer.getNumChannels() > 1 ? buffer.getWritePointer (1, start) : nullptr };
        processPiece (channels, std::min (buffer.getNumChannels(), 2), std::min (piece, n - start), settings);
    }
}

// Attack is immediate, release exponential. The threshold is about 0.99885, so a peak of 2 pulls a
// gain of 1 straight to about 0.4994; quieter samples then let it drift back towards 1. The
// division is reached only for peaks above the threshold, so silence is no special case.
float PedalReference::limiterGainStep (float previous, float peak) const
{
    const auto threshold = std::pow (10.0f, -0.0005f);
    const auto target = peak > threshold ? threshold / peak : 1.0f;
    return previous > target ? target : (1.0f - release) * target + release * previous;
}

void PedalReference::limit (float& left, float& right, int numChannels, bool linked)
{
    if (limiterMode == 0)
        return;

    const auto ceiling = std::pow (10.0f, -0.00015f);
    auto clip = [ceiling] (float v) { return std::clamp (v, -ceiling, ceiling); };

    if (linked)
    {
        gainLinked = limiterGainStep (gainLinked, std::max (std::abs (left), std::abs (right)));
        left = clip (left * gainLinked);
        right = clip (right * gainLinked);
        return;
    }

    gainLeft = limiterGainStep (gainLeft, std::abs (left));
    left = clip (left * gainLeft);

    if (numChannels == 2)
    {
        gainRight = limiterGainStep (gainRight, std::abs (right));
        right = clip (right * gainRight);
    }
}

void PedalReference::processPiece (float* const* channels, int numChannels, int numSamples, const Settings& settings)
{
    if (numSamples == 0 || numChannels == 0)
        return;

    // The block runs at the rate prepare settled on (8000 Hz stays 8000 Hz), as its filters do.
    const auto t = read (settings);

    bypass.setTargetValue (t.bypass);
    inputGain.setTargetValue (t.inputGain);
    outputGain.setTargetValue (t.outputGain);
    mix.setTargetValue (t.mix);

    if (t.limiterMode != limiterMode)
    {
        release = releaseCoefficient (fs, t.limiterMode);
        limiterMode = t.limiterMode;
    }

    if (numChannels == 2 && t.dualMono != lastDualMono)
    {
        // A NaN gain would feed itself back through the release for good, so it is replaced before
        // the handover.
        for (auto* g : { &gainLeft, &gainRight, &gainLinked })
            if (! std::isfinite (*g))
                *g = 1.0f;

        // The gains carry over so that switching causes no jump in level. Going back to linked
        // takes the deeper reduction: 0.6 and 0.9 give 0.6.
        if (t.dualMono)
            gainLeft = gainRight = gainLinked;
        else
            gainLinked = std::min (gainLeft, gainRight);

        lastDualMono = t.dualMono;
    }

    drive.setTargetValue (t.driveDb);
    frequency.setTargetValue (t.frequencyHz);
    amount.setTargetValue (t.amount);

    designBandPass (drive.getCurrentValue(), frequency.getCurrentValue());

    placement.setTargetValue (t.placement);
    wetSign.setTargetValue (t.wetSign);
    highPass.setTargetValue (t.highPass);
    lowPass.setTargetValue (t.lowPass);
    delay.setTargetValue (t.delaySamples);

    const auto linked = numChannels == 2 && ! t.dualMono;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto gIn = inputGain.getNextValue();
        const auto gOut = outputGain.getNextValue();
        const auto m = mix.getNextValue();
        const auto by = bypass.getNextValue();
        const auto p = placement.getNextValue();
        const auto sign = wetSign.getNextValue();
        const auto dl = delay.getNextValue();
        const auto a = amount.getNextValue();
        const auto f = frequency.getNextValue();
        // Reads the drive without advancing it; the single step per sample comes further down with
        // driveGain. The Q therefore trails the gain by one sample during a ramp.
        designBandPass (drive.getCurrentValue(), f);
        const auto s = std::clamp (by * m, 0.0f, 1.0f);

        const auto hp = highPass.getNextValue();
        const auto lp = lowPass.getNextValue();

        // Both pairs follow the cutoff even while one is skipped, so it resumes at the current
        // frequency.
        for (auto* svf : { &preHighPass, &postHighPass })
            svf->setCutoffFrequency (hp);

        for (auto* svf : { &preLowPass, &postLowPass })
            svf->setCutoffFrequency (lp);

        const auto driveGain = decibelsToGain (drive.getNextValue());
        const auto delaySamples = std::isfinite (dl) ? std::clamp (dl, 0.0f, (float) delayCapacity) : 0.0f;

        float x[2] {}, y[2] {};

        for (int c = 0; c < numChannels; ++c)
        {
            // A NaN or infinity would stay in the recursive filters' state, so it enters as
            // silence.
            x[c] = std::isfinite (channels[c][i]) ? channels[c][i] : 0.0f;
            const auto d = x[c] * gIn;
            auto w = d;

            // The filters before the pedal weigh 1 - p and those after it p, so at p = 0.25 they
            // are 75 % and 25 % in. A pair with negligible weight is not run and its state stands
            // still.
            if (1.0f - p > activeEpsilon)
            {
                const auto filtered = preLowPass.processSample (c, preHighPass.processSample (c, w));
                w = w + (filtered - w) * (1.0f - p);
            }

            w = stages[1][(size_t) c].processSample (stages[0][(size_t) c].processSample (w));
            w *= driveGain;

            for (size_t stage = 2; stage < stages.size(); ++stage)
                w = stages[stage][(size_t) c].processSample (w);

            // Tied to the smoothed bypass, so tanh stays in until the fade has practically ended.
            // The rest of the wet path keeps running in bypass, which keeps its filters and delay
            // current.
            const auto saturate = by > activeEpsilon;

            if (saturate && fault != Fault::tanhAfterPostFilters)
                w = std::tanh (w);

            if (p > activeEpsilon)
            {
                const auto filtered = postLowPass.processSample (c, postHighPass.processSample (c, w));
                w = w + (filtered - w) * p;
            }

            if (saturate && fault == Fault::tanhAfterPostFilters)
                w = std::tanh (w);

            // Pushing before popping lets a delay of 0 return this very sample.
            wetDelay.pushSample (c, w);
            const auto wet = wetDelay.popSample (c, delaySamples) * sign;

            y[c] = d + a * wet;
            y[c] = y[c] * gOut;
        }

        // Needs both channels finished, since linked mode compares their peaks.
        limit (y[0], y[1], numChannels, linked);

        // The dry part is the input before input gain and limiter, so only the wet share is
        // limited.
        for (int c = 0; c < numChannels; ++c)
            channels[c][i] = x[c] * (1.0f - s) + y[c] * s;
    }
}
