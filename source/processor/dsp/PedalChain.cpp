/*
 * Runs the pedal's per-block control work: raw parameters become PedalTargets, targets become
 * smoother ramps, and process cuts the block into batches for a runner picked by CPU path and
 * channel count. prepare has to come first, since it sets the sample rate, the delay capacity and
 * the runners that the other methods read. The methods share one batch and the stored filter
 * designs: holdValues and holdDesigns fill rows for values that stand still, and keepLastDesigns
 * stores the last ramped designs for later use. When a batch reports blewUp, the signal state is
 * cleared at the end of the block.
 */
#include "PedalChain.h"

#include "RampDesigns.h"

#include <algorithm>
#include <cmath>

namespace
{
float readFloat (std::atomic<float>* p, float fallback, float lo, float hi) noexcept
{
    if (p == nullptr)
        return fallback;

    // Loaded once, so that the check and the clamp see the same value even if another thread
    // stores a new one in between.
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

    // Rounds before limiting: with a maxIndex of 2, 1.6 gives 2 and 7 also gives 2, so the result
    // is a valid index for any finite value near the range.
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

/** The delay in samples as the line takes it: limited to the capacity, 0 when not finite. */
float limitDelay (float d, float capacity) noexcept
{
    return std::isfinite (d) ? std::clamp (d, 0.0f, capacity) : 0.0f;
}
}

double sanitiseSampleRate (double rate) noexcept
{
    // The finite check rejects infinity, which would pass the comparison; the result is at least
    // 8000, so callers can divide by it.
    return (std::isfinite (rate) && rate >= 8000.0) ? rate : 44100.0;
}

PedalTargets readPedalTargets (const RawParameterValues& raw, double fs)
{
    namespace Ids = ParameterIds;
    using ParameterTable::rowOf;

    auto value = [&raw] (const char* id, float upperLimit)
    {
        const auto& row = rowOf (id);
        // The lower limit comes from the table's row, while the caller picks the upper one,
        // because the cutoffs need a limit that depends on the sample rate.
        return readFloat (raw[(size_t) row.rawIndex], row.defaultValue, row.start, upperLimit);
    };
    auto plain = [&value] (const char* id) { return value (id, rowOf (id).end); };
    auto choice = [&raw] (const char* id) { return readChoice (raw[ParameterTable::rawIndexOf (id)], (int) rowOf (id).end); };
    auto toggle = [&raw] (const char* id) { return readSwitch (raw[ParameterTable::rawIndexOf (id)]); };

    // The cutoffs go up to 0.49 fs, whatever their range allows.
    const auto nyquistLimit = 0.49f * (float) fs;

    PedalTargets t;
    t.inputGain = decibelsToGain (plain (Ids::inputGain));
    t.outputGain = decibelsToGain (plain (Ids::outputGain));
    t.driveDb = plain (Ids::ryxDriveDb);
    t.frequencyHz = plain (Ids::ryxFreq);
    t.amount = plain (Ids::ryxAmount);
    t.mix = plain (Ids::globalMix) / 100.0f;
    t.highPassHz = value (Ids::hpfHz, nyquistLimit);
    t.lowPassHz = value (Ids::lpfHz, nyquistLimit);
    t.delayMs = plain (Ids::msDelayForPhase);
    t.limiterMode = choice (Ids::limiterButton);
    t.dualMono = choice (Ids::channelMode) == 1;
    t.placement = choice (Ids::filterButton) == 1 ? 1.0f : 0.0f;
    // The bypass value is a factor on the wet amount, so the switch being on gives 0; as a
    // smoothed value it fades instead of cutting.
    t.bypass = toggle (Ids::bypassOn) ? 0.0f : 1.0f;
    t.wetSign = toggle (Ids::wetPolarity) ? -1.0f : 1.0f;
    return t;
}

//==============================================================================
float PedalChain::bandPassQForDrive (float driveDb) noexcept
{
    return RampDesigns::bandPassQForDrive (driveDb);
}

int PedalChain::rampLengthOf (Ramp ramp, double fs) noexcept
{
    // The cutoffs and the placement ramp over 0.02 s in double precision, the others over
    // single-precision constants (881 samples at 44.1 kHz where the first group has 882).
    const auto seconds = ramp == Ramp::highPass || ramp == Ramp::lowPass || ramp == Ramp::placement ? 0.02
                       : ramp == Ramp::wetSign ? (double) 0.05f
                       : ramp == Ramp::delay ? (double) 0.023f
                       : (double) 0.02f;
    return (int) std::floor (fs * seconds);
}

PedalChain::RampLengths PedalChain::rampLengthsFor (double fs) noexcept
{
    return { rampLengthOf (Ramp::highPass, fs), rampLengthOf (Ramp::drive, fs), rampLengthOf (Ramp::wetSign, fs),
             rampLengthOf (Ramp::delay, fs) };
}

std::array<float, PedalChain::numRamps> PedalChain::rampTargetsFor (const PedalTargets& t) const noexcept
{
    std::array<float, numRamps> v {};
    auto set = [&v] (Ramp r, float value) { v[(size_t) r] = value; };
    set (Ramp::inputGain, t.inputGain);
    set (Ramp::outputGain, t.outputGain);
    set (Ramp::mix, t.mix);
    set (Ramp::bypass, t.bypass);
    set (Ramp::placement, t.placement);
    set (Ramp::wetSign, t.wetSign);
    // The one target that is converted here. The conversion reads sampleRate and wetDelayCapacity,
    // so both must be set before this method is called.
    set (Ramp::delay, delayInSamples (t.delayMs));
    set (Ramp::amount, t.amount);
    set (Ramp::frequency, t.frequencyHz);
    set (Ramp::highPass, t.highPassHz);
    set (Ramp::lowPass, t.lowPassHz);
    set (Ramp::drive, t.driveDb);
    return v;
}

//==============================================================================
void PedalChain::prepare (double fs, int blockSize, const PedalTargets& targets)
{
    juce::ignoreUnused (blockSize);   // everything runs in batches of its own size

    // Set before designStages, which ends in designBandPass and reads the member there.
    sampleRate = fs;
    designStages (fs, targets);

    const std::pair<TptFilter*, TptFilter::Type> filters[] = {
        { &preHighPass, TptFilter::Type::highpass },
        { &preLowPass, TptFilter::Type::lowpass },
        { &postHighPass, TptFilter::Type::highpass },
        { &postLowPass, TptFilter::Type::lowpass },
    };

    for (auto& [filter, type] : filters)
    {
        filter->prepare (fs);
        filter->setType (type);
        filter->setResonance (1.0f / std::sqrt (2.0f));
    }

    // No real cutoff equals -1, so the next call designs both filters afresh. It follows the loop
    // above because the design reads the filters' resonance.
    currentHighPass = currentLowPass = -1.0f;
    setFilterCutoffs (targets.highPassHz, targets.lowPassHz);

    limiterGains = {};
    limiterGains.lastMode = targets.limiterMode;
    limiterGains.releaseCoefficient = OutputLimiter::releaseCoefficient (fs, targets.limiterMode);
    lastDualMono = targets.dualMono;

    // Room for 6 ms, rounded up: 44.1 kHz gives 264.6 and so 265 samples, unless maxDelayCapacity
    // is lower. rampTargetsFor limits the delay to this, hence its call further down.
    wetDelayCapacity = (int) juce::jlimit (0.0f, (float) maxDelayCapacity, std::ceil ((float) fs * 0.006f));
    wetDelay.setMaximumDelayInSamples (wetDelayCapacity + 8, PedalBatch::maxSize);

    const auto values = rampTargetsFor (targets);

    for (size_t r = 0; r < numRamps; ++r)
    {
        // reset stores the ramp length and the next call jumps to the value, so playback starts
        // settled, without a ramp from 0.
        smoothers[r].reset (rampLengthOf ((Ramp) r, fs));
        smoothers[r].setCurrentAndTargetValue (values[r]);
    }

    setLanePath (lanePath);
    // The batch rows may still hold values of an earlier sample rate, so the next holdValues has
    // to fill them again.
    heldValuesFilled = false;
    prepared = true;
}

void PedalChain::designStages (double fs, const PedalTargets& targets)
{
    // Fixed equaliser: shelf and peak gains of 1 leave their stage neutral.
    using Make = Coefficients;
    const auto sr = (float) fs;
    // The order matches the stage indices, with the band-pass at bandPassStage. The last cutoff
    // stays under half the sample rate: 20000 Hz at 44.1 kHz, but 15680 Hz at 32 kHz.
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

    stageLayout = {};

    for (size_t i = 0; i < biquadStages.size(); ++i)
    {
        for (auto& f : biquadStages[i])
        {
            f.coefficients = stageCoefficients[i];
            f.reset();
        }

        const auto isBandPass = (int) i == bandPassStage;

        // A neutral stage is left out of the layout. The band-pass is listed whatever its present
        // coefficients are, since they change with drive and frequency.
        if (! isBandPass && BiquadFilter::isNeutral (stageCoefficients[i]->getRawCoefficients()))
            continue;

        // Taken before count goes up, so it is the band-pass's position in the shortened list, not
        // its index in biquadStages.
        if (isBandPass)
            stageLayout.bandPass = stageLayout.count;

        // Counts listed stages only: the first beforeDrive entries of the list come before the
        // drive, the rest after it.
        stageLayout.beforeDrive += (int) i < firstStageAfterDrive ? 1 : 0;
        stageLayout.stages[(size_t) stageLayout.count++] = i;
    }

    // Forgets the inputs of the last design, so that unchanged drive and frequency do not skip the
    // design when the sample rate is new.
    designedDrive = designedFrequency = -1.0f;
    designBandPass (targets.driveDb, targets.frequencyHz);
}

void PedalChain::setLanePath (LanePath path) noexcept
{
    // A path that this CPU cannot run is replaced by its fastest one, so the runners never use
    // instructions it lacks. runners[0] is for one channel, runners[1] for two.
    lanePath = CpuFeatures::canRun (path) ? path : CpuFeatures::fastestPath();
    runners[0] = batchRunnerFor (lanePath, 1);
    runners[1] = batchRunnerFor (lanePath, 2);
}

float PedalChain::delayInSamples (float delayMs) const noexcept
{
    // For example, 2 ms at 48 kHz is 96 samples.
    return juce::jlimit (0.0f, (float) wetDelayCapacity, delayMs * 0.001f * (float) sampleRate);
}

void PedalChain::designBandPass (float driveDb, float frequencyHz) noexcept
{
    if (juce::exactlyEqual (driveDb, designedDrive) && juce::exactlyEqual (frequencyHz, designedFrequency))
        return;   // same inputs give the same coefficients: skip the trigonometry

    designedDrive = driveDb;
    designedFrequency = frequencyHz;
    const auto& range = ParameterTable::rowOf (ParameterIds::ryxFreq);
    // Only the frequency used for the design is limited; the comparison above works on the value
    // as passed, so both sides of it stay alike.
    const auto c = RampDesigns::bandPass (sampleRate, std::clamp (frequencyHz, range.start, range.end), bandPassQForDrive (driveDb));
    // Written in place: the coefficient set keeps its storage (no allocation on the audio thread).
    auto* raw = stageCoefficients[bandPassStage]->getRawCoefficients();
    raw[0] = c.b0;
    raw[1] = c.b1;
    raw[2] = c.b2;
    raw[3] = c.a1;
    raw[4] = c.a2;
}

void PedalChain::setFilterCutoffs (float highPassHz, float lowPassHz) noexcept
{
    if (! juce::exactlyEqual (highPassHz, currentHighPass))
    {
        currentHighPass = highPassHz;
        // The filter after the pedal copies the design of the one before it, so the two stay equal
        // and the cutoff is worked out once.
        preHighPass.setCoefficients (highPassHz, RampDesigns::cutoff (sampleRate, highPassHz, preHighPass.getResonance()));
        postHighPass.copyCoefficientsFrom (preHighPass);
    }

    if (! juce::exactlyEqual (lowPassHz, currentLowPass))
    {
        currentLowPass = lowPassHz;
        preLowPass.setCoefficients (lowPassHz, RampDesigns::cutoff (sampleRate, lowPassHz, preLowPass.getResonance()));
        postLowPass.copyCoefficientsFrom (preLowPass);
    }
}

void PedalChain::setTargets (const PedalTargets& t, int numChannels) noexcept
{
    const auto values = rampTargetsFor (t);

    for (size_t r = 0; r < numRamps; ++r)
        smoothers[r].setTargetValue (values[r]);

    // The exponential in the release coefficient is needed only when the mode changes; the gains
    // themselves carry on through the change.
    if (t.limiterMode != limiterGains.lastMode)
    {
        limiterGains.releaseCoefficient = OutputLimiter::releaseCoefficient (sampleRate, t.limiterMode);
        limiterGains.lastMode = t.limiterMode;
    }

    // With one channel lastDualMono keeps its old value, so a mode flip made meanwhile is carried
    // out at the next two-channel block.
    if (numChannels == 2)
        OutputLimiter::arrangeForDualMono (limiterGains, lastDualMono, t.dualMono);

    linkedLimiter = numChannels == 2 && ! t.dualMono;

    // The band-pass for the present drive and frequency, before any sample steps them.
    designBandPass (smoother (Ramp::drive).getCurrentValue(), smoother (Ramp::frequency).getCurrentValue());
}

bool PedalChain::isSettled() const noexcept
{
    return std::none_of (smoothers.begin(), smoothers.end(), [] (const auto& s) { return s.isSmoothing(); });
}

void PedalChain::resetState() noexcept
{
    for (auto& stage : biquadStages)
        for (auto& f : stage)
            f.reset();

    for (auto* filter : { &preHighPass, &preLowPass, &postHighPass, &postLowPass })
        filter->reset();

    wetDelay.reset();
    // Only the gains go back to 1; the release coefficient and lastMode still fit the present mode
    // and stay.
    limiterGains.left = limiterGains.right = limiterGains.linked = 1.0f;

    // A ramp cannot recover from a non-finite current value, as every sum with it stays
    // non-finite. From 0 the next setTargets can start a new ramp; finite smoothers keep their
    // place.
    for (auto& s : smoothers)
        if (! std::isfinite (s.getCurrentValue()) || ! std::isfinite (s.getTargetValue()))
            s.setCurrentAndTargetValue (0.0f);

    heldValuesFilled = false;
}

//==============================================================================
PedalChain::Peaks PedalChain::process (float* const* channels, int numChannels, int numSamples,
                                       const PedalTargets& targets) noexcept
{
    if (! prepared || numSamples <= 0 || numChannels <= 0)
        return {};

    // There are runners for one and two channels only, so the count is limited before it picks
    // one.
    const auto channelsToRun = std::min (numChannels, 2);
    setTargets (targets, channelsToRun);

    auto& b = batch;
    b.channels = channels;
    // Decided once per block, after setTargets has started any new ramps. If a ramp ends within
    // the block, its later batches still count as ramping.
    b.ramping = alwaysStepSmoothers || ! isSettled();
    b.inputPeak = b.outputPeak[0] = b.outputPeak[1] = 0.0f;
    b.blewUp = false;

    const auto runBatchOfThisPath = runners[channelsToRun - 1];

    // A block of 600 samples runs as batches of 256, 256 and 88.
    for (b.start = 0; b.start < numSamples; b.start += PedalBatch::maxSize)
    {
        b.size = std::min (PedalBatch::maxSize, numSamples - b.start);
        runBatchOfThisPath (*this, b);
    }

    // Waits until all batches have run, so the clean state is there for the next block.
    if (b.blewUp)
        resetState();

    return { b.inputPeak, b.outputPeak[0], channelsToRun > 1 ? b.outputPeak[1] : 0.0f };
}

//==============================================================================
void PedalChain::holdDesigns (Batch& b, const RampedDesigns& ramps) noexcept
{
    // The rows of a design that does not ramp hold its present coefficients.
    const auto n = b.size;

    // When the band-pass ramps, its rows are left alone here, since filling them would overwrite
    // the per-sample designs.
    if (! ramps.bandPass)
    {
        const auto* present = stageCoefficients[bandPassStage]->getRawCoefficients();
        for (int k = 0; k < 5; ++k)
            std::fill (b.bandPass[k], b.bandPass[k] + n, present[k]);
    }

    auto hold = [n] (const TptFilter& filter, float* g, float* h)
    {
        std::fill (g, g + n, filter.getCoefficients().g);
        std::fill (h, h + n, filter.getCoefficients().h);
    };

    if (! ramps.highPass)
        hold (preHighPass, b.highPassG, b.highPassH);

    if (! ramps.lowPass)
        hold (preLowPass, b.lowPassG, b.lowPassH);
}

void PedalChain::keepLastDesigns (const Batch& b, const RampedDesigns& ramps) noexcept
{
    // The band-pass stage and the filters keep the batch's last designs.
    const auto last = b.size - 1;

    if (ramps.bandPass)
    {
        // The design of a sample goes with the drive before its step, but with the frequency after
        // it. Storing that same pair keeps designBandPass's comparison true to the coefficients
        // copied below.
        designedDrive = b.driveBefore[last];
        designedFrequency = b.row (Ramp::frequency)[last];
        auto* stored = stageCoefficients[bandPassStage]->getRawCoefficients();
        for (int k = 0; k < 5; ++k)
            stored[k] = b.bandPass[k][last];
    }

    auto keep = [last] (float hertz, float& current, TptFilter& filter, TptFilter& postFilter, const float* g, const float* h)
    {
        // Also recorded as the current cutoff, so setFilterCutoffs does not design the same value
        // again. R2 does not depend on the cutoff and is kept.
        current = hertz;
        filter.setCoefficients (hertz, { g[last], h[last], filter.getCoefficients().R2 });
        postFilter.copyCoefficientsFrom (filter);
    };

    if (ramps.highPass)
        keep (b.row (Ramp::highPass)[last], currentHighPass, preHighPass, postHighPass, b.highPassG, b.highPassH);

    if (ramps.lowPass)
        keep (b.row (Ramp::lowPass)[last], currentLowPass, preLowPass, postLowPass, b.lowPassG, b.lowPassH);
}

void PedalChain::holdValues (Batch& b) noexcept
{
    // Once filled, the rows serve later batches without more work, so whatever changes them or the
    // values behind them has to clear the flag.
    if (heldValuesFilled)
        return;

    auto fill = [] (float* row, float value) { std::fill (row, row + PedalBatch::maxSize, value); };

    // Fills the delay row with the unlimited value too, so the limited one has to be written after
    // this loop.
    for (size_t r = 0; r < numRamps; ++r)
        fill (b.values[r], smoothers[r].getCurrentValue());

    const auto at = [this] (Ramp r) { return smoother (r).getCurrentValue(); };
    fill (b.row (Ramp::delay), limitDelay (at (Ramp::delay), (float) wetDelayCapacity));
    fill (b.mixAmount, std::clamp (at (Ramp::bypass) * at (Ramp::mix), 0.0f, 1.0f));
    // A placement of 1 gives 0 here, which leaves the filters before the pedal out; a placement of
    // 0 leaves out those after it.
    fill (b.preAmount, 1.0f - at (Ramp::placement));
    fill (b.driveBefore, at (Ramp::drive));
    fill (b.driveGain, RampDesigns::decibelsToGain (at (Ramp::drive)));

    // The whole rows, whatever this batch's size.
    const auto size = b.size;
    // The calls below work on b.size samples. If a first batch of 88 set that length, the other
    // 168 entries would be stale when a batch of 256 reuses the rows.
    b.size = PedalBatch::maxSize;
    // With nothing marked as ramping, all three designs are held. This comes before
    // pairFilterDesigns, which reads the cutoff rows filled here.
    holdDesigns (b, { false, false, false });
    b.highPassR2 = preHighPass.getCoefficients().R2;
    b.lowPassR2 = preLowPass.getCoefficients().R2;
    b.pairFilterDesigns();
    b.findActiveFilters();
    // The runner still needs the real length of this batch.
    b.size = size;
    heldValuesFilled = true;
}
