#include "PedalChain.h"

// The stereo equaliser runs in two SSE lanes where the intrinsics exist, in plain scalar code
// elsewhere (and on request, so that tests check both paths).
#if JUCE_USE_SSE_INTRINSICS
 #define RYX_STEREO_SSE 1
 #include "StereoBiquadChain.h"
 #include "StereoTptFilter.h"
#else
 #define RYX_STEREO_SSE 0
#endif

#include "FastTanh.h"
#include "RampDesigns.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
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

/** The per-sample designs of one batch while values ramp: each sample's from its own values
    alone, in plain loops without branches that the compiler vectorises. */
struct RampBatch
{
    int n = 0;
    double sampleRate = 44100.0;
    // Band-pass: centres and Q per sample, designs out (b0, b1, b2, a1, a2).
    bool bandPassRamps = false;
    const float* frequency = nullptr;
    const float* driveBefore = nullptr;
    float (*bandPass)[5] = nullptr;
    // Cutoffs per sample and the filters' resonance, coefficients out.
    struct Cutoffs
    {
        bool ramps = false;
        const float* hz = nullptr;
        float resonance = 0.0f;
        TptFilter::Coefficients* out = nullptr;
    };
    Cutoffs highPass, lowPass;
    const float* driveDb = nullptr;
    float* driveGain = nullptr;
};

/** Loops over plain arrays, one library-free step each, so that every one of them vectorises;
    the results go into the interleaved layouts the filter loops read at the end. */
__attribute__ ((always_inline)) inline void designRampBatch (const RampBatch& b) noexcept
{
    constexpr int maxBatch = 32;
    const auto n = b.n;
    jassert (n <= maxBatch);
    double theta[maxBatch], tans[maxBatch];

    auto tanOfTheta = [&]
    {
        for (int j = 0; j < n; ++j)
            tans[j] = RampDesigns::tan (theta[j]);
    };

    if (b.bandPassRamps)
    {
        const auto fsFloat = static_cast<float> (b.sampleRate);
        float q[maxBatch];

        for (int j = 0; j < n; ++j)
        {
            const auto centre = std::clamp (b.frequency[j], 30.0f, 5000.0f);
            q[j] = PedalChain::bandPassQForDrive (b.driveBefore[j]);
            theta[j] = (double) (RampDesigns::piFloat * centre / fsFloat);
        }

        tanOfTheta();
        float design[5][maxBatch];

        for (int j = 0; j < n; ++j)
        {
            float c[5];
            RampDesigns::bandPassFromTan ((float) tans[j], q[j], c);

            for (int k = 0; k < 5; ++k)
                design[k][j] = c[k];
        }

        for (int j = 0; j < n; ++j)
            for (int k = 0; k < 5; ++k)
                b.bandPass[j][k] = design[k][j];
    }

    auto designCutoffs = [&] (const RampBatch::Cutoffs& cutoffs)
    {
        if (! cutoffs.ramps)
            return;

        // tan (pi * ratio) exactly as RampDesigns::tanOfPiTimes forms it.
        for (int j = 0; j < n; ++j)
            theta[j] = RampDesigns::Detail::pi * ((double) cutoffs.hz[j] / b.sampleRate);

        tanOfTheta();
        float g[maxBatch], h[maxBatch], r2[maxBatch];

        for (int j = 0; j < n; ++j)
        {
            const auto c = TptFilter::coefficientsFor (tans[j], cutoffs.resonance);
            g[j] = c.g;
            h[j] = c.h;
            r2[j] = c.R2;
        }

        for (int j = 0; j < n; ++j)
            cutoffs.out[j] = { g[j], h[j], r2[j] };
    };

    designCutoffs (b.highPass);
    designCutoffs (b.lowPass);

    for (int j = 0; j < n; ++j)
        b.driveGain[j] = RampDesigns::decibelsToGain (b.driveDb[j]);
}

// The same loops on four double lanes where AVX2 exists: the operations and their order stay
// those of the SSE2 build (no FMA contraction, FMA is not enabled), so the results are bit for
// bit the same on either path and the choice is invisible at the output.
#if JUCE_INTEL && (defined (__GNUC__) || defined (__clang__))
 #define RYX_RAMP_AVX2 1
__attribute__ ((target ("avx2"))) void designRampBatchAvx2 (const RampBatch& b) noexcept
{
    designRampBatch (b);
}

void designRampBatchPlain (const RampBatch& b) noexcept
{
    designRampBatch (b);
}

// Read once at load time, so the audio thread never meets a guarded static.
const auto rampBatchDesigner = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0 ? &designRampBatchAvx2 : &designRampBatchPlain;
}();
#else
 #define RYX_RAMP_AVX2 0
#endif

void designRamps (const RampBatch& b) noexcept
{
   #if RYX_RAMP_AVX2
    rampBatchDesigner (b);
   #else
    designRampBatch (b);
   #endif
}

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

    numStagesToRun = numStagesBeforeDrive = 0;

    for (size_t i = 0; i < biquadStages.size(); ++i)
    {
        neutralStage[i] = (int) i != bandPassStage && BiquadFilter::isNeutral (stageCoefficients[i]->getRawCoefficients());

        if (! neutralStage[i])
        {
            stagesToRun[numStagesToRun++] = i;
            numStagesBeforeDrive += i < 2 ? 1 : 0;
        }
    }

    auto runsExactly = [this] (std::initializer_list<size_t> list)
    {
        return std::equal (list.begin(), list.end(), stagesToRun.begin(), stagesToRun.begin() + (long) numStagesToRun);
    };

    // Both high-passes, the band-pass and the low-pass shape the sound; the gain-1 shelves and
    // peaks are neutral, but for the high shelf at some rates (44.1 kHz).
    stageSet = runsExactly ({ 0, 2, 4, 8 }) ? StageSet::shapingOnly
             : runsExactly ({ 0, 2, 4, 7, 8 }) ? StageSet::shapingAndHighShelf
             : StageSet::other;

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
    // Written in place: the coefficient set keeps its storage (no allocation on the audio thread).
    const auto c = RampDesigns::bandPass (sampleRate, std::clamp (frequencyHz, 30.0f, 5000.0f), bandPassQForDrive (driveDb));
    std::copy (c.begin(), c.end(), stageCoefficients[bandPassStage]->getRawCoefficients());
}

void PedalChain::setFilterCutoffs (float highPassHz, float lowPassHz) noexcept
{
    if (! juce::exactlyEqual (highPassHz, currentHighPass))
    {
        currentHighPass = highPassHz;
        preHighPass.setCutoffFrequency (highPassHz, RampDesigns::tanOfPiTimes ((double) highPassHz / sampleRate));
        postHighPass.copyCoefficientsFrom (preHighPass);
    }

    if (! juce::exactlyEqual (lowPassHz, currentLowPass))
    {
        currentLowPass = lowPassHz;
        preLowPass.setCutoffFrequency (lowPassHz, RampDesigns::tanOfPiTimes ((double) lowPassHz / sampleRate));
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

    // The delay in samples as the line takes it: limited to the capacity, 0 when not finite.
    auto limitDelay = [capacity] (float d)
    {
        return std::isfinite (d) ? std::clamp (d, 0.0f, capacity) : 0.0f;
    };

    // The samples go through in batches, in four passes: the smoothed values of every sample,
    // the input and pre-filters, the equaliser stages, then saturation, delay, limiter and mix.
    // Each sample sees exactly the values and filter states it would see if it went through
    // alone; the passes only keep the library calls (tan) and the batched tanh out of the loop
    // that holds the equaliser states in registers.
    constexpr int batchSize = 32;
    float inGain[batchSize], outGain[batchSize], mixAmount[batchSize], bypass[batchSize],
          placement[batchSize], wetSign[batchSize], delay[batchSize], amount[batchSize],
          driveGain[batchSize], bandPass[batchSize][5];
    Svf::Coefficients highPass[batchSize], lowPass[batchSize];
    float in[2][batchSize], dry[2][batchSize];
    // Whole rows go through the saturator; the zeros keep a short last batch's tail defined.
    float wet[2][batchSize] {}, saturated[2][batchSize];
    bool blewUp = false;

    if (! stepping)
    {
        wetDelay.setDelay (limitDelay (delaySmoother.getCurrentValue()));

        // Constant block: every sample takes the same values.
        const auto* bp = stageCoefficients[bandPassStage]->getRawCoefficients();
        const auto mixNow = std::clamp (bypassSmoother.getCurrentValue() * mixSmoother.getCurrentValue(), 0.0f, 1.0f);
        const auto driveNow = RampDesigns::decibelsToGain (driveSmoother.getCurrentValue());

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

    int start = 0;

    // The input sample, 0 when not finite, and the input gain; the input peak.
    auto readInput = [&] (int c, int j)
    {
        const auto x = channels[c][start + j];
        in[c][j] = std::isfinite (x) ? x : 0.0f;
        const auto d = in[c][j] * inGain[j];
        dry[c][j] = d;

        if (const auto a = std::abs (d); std::isfinite (a))
            peaks.input = std::max (peaks.input, a);
    };

    for (; start < numSamples; start += batchSize)
    {
        const auto n = std::min (batchSize, numSamples - start);

        // 1. Smoothed values, in the smoothers' order; the band-pass is designed with the drive
        //    before this sample's step.
        if (stepping)
        {
            float frequency[batchSize], driveBefore[batchSize], driveDb[batchSize], highPassHz[batchSize],
                  lowPassHz[batchSize];

            float mix[batchSize];
            driveBefore[0] = driveSmoother.getCurrentValue();

            // One smoother at a time: each value depends on its own smoother alone.
            inputGainSmoother.fill (inGain, n);
            outputGainSmoother.fill (outGain, n);
            mixSmoother.fill (mix, n);
            bypassSmoother.fill (bypass, n);
            placementSmoother.fill (placement, n);
            wetSignSmoother.fill (wetSign, n);
            delaySmoother.fill (delay, n);
            amountSmoother.fill (amount, n);
            frequencySmoother.fill (frequency, n);
            highPassSmoother.fill (highPassHz, n);
            lowPassSmoother.fill (lowPassHz, n);
            driveSmoother.fill (driveDb, n);

            for (int j = 0; j < n; ++j)
            {
                delay[j] = limitDelay (delay[j]);
                mixAmount[j] = std::clamp (bypass[j] * mix[j], 0.0f, 1.0f);
            }

            std::copy (driveDb, driveDb + n - 1, driveBefore + 1);

            // The designs of the batch. A batch whose values all equal the present design's
            // keeps that design (a ramp of another parameter costs no trigonometry).
            auto unchanged = [n] (const float* values, float current)
            {
                auto same = true;
                for (int j = 0; j < n; ++j)
                    same = same && juce::exactlyEqual (values[j], current);
                return same;
            };

            RampBatch batch;
            batch.n = n;
            batch.sampleRate = sampleRate;
            batch.bandPassRamps = ! (unchanged (frequency, designedFrequency) && unchanged (driveBefore, designedDrive));
            batch.frequency = frequency;
            batch.driveBefore = driveBefore;
            batch.bandPass = bandPass;
            batch.highPass = { ! unchanged (highPassHz, currentHighPass), highPassHz, preHighPass.getResonance(), highPass };
            batch.lowPass = { ! unchanged (lowPassHz, currentLowPass), lowPassHz, preLowPass.getResonance(), lowPass };
            batch.driveDb = driveDb;
            batch.driveGain = driveGain;
            designRamps (batch);

            if (! batch.bandPassRamps)
            {
                const auto* present = stageCoefficients[bandPassStage]->getRawCoefficients();
                for (int j = 0; j < n; ++j)
                    std::copy (present, present + 5, bandPass[j]);
            }

            if (! batch.highPass.ramps)
                std::fill (highPass, highPass + n, preHighPass.getCoefficients());

            if (! batch.lowPass.ramps)
                std::fill (lowPass, lowPass + n, preLowPass.getCoefficients());

            // The filters and the band-pass stage keep the batch's last design.
            designBandPass (driveBefore[n - 1], frequency[n - 1]);
            setFilterCutoffs (highPassHz[n - 1], lowPassHz[n - 1]);
        }

       #if RYX_STEREO_SSE
        // 2 and 3 with both channels in SSE lanes, in one loop, so that the recurrences of the
        // pre-filters and of the stages overlap.
        if (twoChannels && ! scalarOnly)
        {
            StereoBiquadChain<numStages> stages (biquadStages);
            StereoTptFilter<Svf::Type::highpass> preHigh (preHighPass);
            StereoTptFilter<Svf::Type::lowpass> preLow (preLowPass);

            auto run = [&] (auto&& beforeDrive, auto&& afterDrive)
            {
                for (int j = 0; j < n; ++j)
                {
                    for (int c = 0; c < 2; ++c)
                        readInput (c, j);

                    auto w = _mm_setr_ps (dry[0][j], dry[1][j], 0.0f, 0.0f);

                    if (const auto preAmount = 1.0f - placement[j]; preAmount > activeEpsilon)
                    {
                        const auto t = preLow.process (preHigh.process (w, highPass[j]), lowPass[j]);
                        w = _mm_add_ps (w, _mm_mul_ps (_mm_sub_ps (t, w), _mm_set1_ps (preAmount)));
                    }

                    stages.loadCoefficients ((size_t) bandPassStage, bandPass[j]);
                    w = afterDrive (_mm_mul_ps (beforeDrive (w), _mm_set1_ps (driveGain[j])));
                    alignas (16) float lanes[4];
                    _mm_store_ps (lanes, w);
                    wet[0][j] = lanes[0];
                    wet[1][j] = lanes[1];
                }
            };

            constexpr auto bp = (size_t) bandPassStage;
            const auto* order = stagesToRun.data();

            if (stageSet == StageSet::shapingOnly)
                run ([&] (__m128 v) { return stages.processStages<0> (v); },
                     [&] (__m128 v) { return stages.processStages<2, bp, 8> (v); });
            else if (stageSet == StageSet::shapingAndHighShelf)
                run ([&] (__m128 v) { return stages.processStages<0> (v); },
                     [&] (__m128 v) { return stages.processStages<2, bp, 7, 8> (v); });
            else
                run ([&] (__m128 v) { return stages.process (v, order, order + numStagesBeforeDrive); },
                     [&] (__m128 v) { return stages.process (v, order + numStagesBeforeDrive, order + numStagesToRun); });
        }
        else
       #endif
        {
            // 2. Input, input gain and the filters placed before the pedal.
            for (int j = 0; j < n; ++j)
            {
                const auto preAmount = 1.0f - placement[j];

                for (int c = 0; c < numToProcess; ++c)
                {
                    readInput (c, j);
                    auto w = dry[c][j];

                    if (preAmount > activeEpsilon)
                    {
                        const auto t = preLowPass.processSample (c, preHighPass.processSample (c, w, highPass[j]), lowPass[j]);
                        w = w + (t - w) * preAmount;
                    }

                    wet[c][j] = w;
                }
            }

            // 3. Stages 1 and 2, the drive gain, then stages 3 to 9, less the neutral ones.
            auto& stages = biquadStages;

            for (int c = 0; c < numToProcess; ++c)
            {
                for (int j = 0; j < n; ++j)
                {
                    auto w = wet[c][j];

                    for (size_t s = 0; s < (size_t) numStages; ++s)
                    {
                        if (s == 2)
                            w *= driveGain[j];

                        if (! neutralStage[s])
                            w = s == (size_t) bandPassStage ? stages[s][(size_t) c].processSample (w, bandPass[j])
                                                            : stages[s][(size_t) c].processSample (w);
                    }

                    wet[c][j] = w;
                }
            }
        }

        // 4. Saturator (both channels of the batch in one call: the rows lie one after the
        //    other), filters after the pedal (both channels in SSE lanes where they exist), then
        //    delay and polarity, amount, output gain, limiter and the crossfade with the
        //    untouched input.
        // At bypass 0 the saturator is skipped; a batch where no sample takes it computes none.
        auto saturatorRuns = false;
        for (int j = 0; j < n; ++j)
            saturatorRuns = saturatorRuns || bypass[j] > activeEpsilon;

        if (saturatorRuns)
        {
            std::copy (&wet[0][0], &wet[0][0] + numToProcess * batchSize, &saturated[0][0]);
            FastTanh::process (&saturated[0][0], numToProcess * batchSize);

            for (int c = 0; c < numToProcess; ++c)
                for (int j = 0; j < n; ++j)
                    if (bypass[j] > activeEpsilon)
                        wet[c][j] = saturated[c][j];
        }

        auto postFiltersRun = false;
        for (int j = 0; j < n; ++j)
            postFiltersRun = postFiltersRun || placement[j] > activeEpsilon;

       #if RYX_STEREO_SSE
        // Both channels in SSE lanes, inside the loop below, where the filters' recurrence
        // overlaps the delay and the mix.
        const auto stereoPostFilters = twoChannels && ! scalarOnly;
       #else
        const auto stereoPostFilters = false;
       #endif

        if (postFiltersRun && ! stereoPostFilters)
        {
            for (int c = 0; c < numToProcess; ++c)
                for (int j = 0; j < n; ++j)
                    if (placement[j] > activeEpsilon)
                    {
                        const auto w = wet[c][j];
                        const auto t = postLowPass.processSample (c, postHighPass.processSample (c, w, highPass[j]), lowPass[j]);
                        wet[c][j] = w + (t - w) * placement[j];
                    }
        }

       #if RYX_STEREO_SSE
        StereoTptFilter<Svf::Type::highpass> postHigh (postHighPass);
        StereoTptFilter<Svf::Type::lowpass> postLow (postLowPass);
       #endif

        for (int j = 0; j < n; ++j)
        {
           #if RYX_STEREO_SSE
            if (stereoPostFilters && placement[j] > activeEpsilon)
            {
                const auto w = _mm_setr_ps (wet[0][j], wet[1][j], 0.0f, 0.0f);
                const auto t = postLow.process (postHigh.process (w, highPass[j]), lowPass[j]);
                alignas (16) float lanes[4];
                _mm_store_ps (lanes, _mm_add_ps (w, _mm_mul_ps (_mm_sub_ps (t, w), _mm_set1_ps (placement[j]))));
                wet[0][j] = lanes[0];
                wet[1][j] = lanes[1];
            }
           #endif

            float y[2] = { 0.0f, 0.0f };

            for (int c = 0; c < numToProcess; ++c)
            {
                const auto w = wet[c][j];

                wetDelay.pushSample (c, w);
                const auto delayed = wetDelay.popSample (c, delay[j]) * wetSign[j];

                y[c] = (dry[c][j] + amount[j] * delayed) * outGain[j];
            }

            if (limiterMode != 0)   // Off leaves the pair as it is; skip the call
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
