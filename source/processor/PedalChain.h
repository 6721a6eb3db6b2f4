#pragma once

#include <juce_dsp/juce_dsp.h>

#include "BiquadFilter.h"
#include "LinearSmoother.h"
#include "OutputLimiter.h"
#include "TptFilter.h"
#include "WetDelayLine.h"

#include <array>
#include <atomic>

/** What one block of the pedal chain aims for, read from the parameters' raw values. */
struct PedalTargets
{
    float inputGain = 1.0f;     // linear factor
    float outputGain = 1.0f;    // linear factor
    float mix = 1.0f;           // 0..1
    float bypass = 1.0f;        // 0 = bypassed, 1 = effect on
    float driveDb = 18.0f;
    float frequencyHz = 1000.0f;
    float amount = 0.5f;
    float wetSign = 1.0f;       // -1 or +1
    float placement = 0.0f;     // 0 = filters before the pedal, 1 = after
    float highPassHz = 10.0f;
    float lowPassHz = 20000.0f;
    float delayMs = 0.0f;
    int limiterMode = 0;        // 0 Off, 1 Safe, 2 Aggro
    bool dualMono = false;
};

/** Indices into the processor's raw parameter value pointers, in their look-up order. */
enum class RawParameter
{
    inputGain, ryxDriveDb, ryxFreq, ryxAmount, outputGain, bypassOn, limiterButton, channelMode,
    filterButton, hpfHz, lpfHz, wetPolarity, msDelayForPhase, globalMix, count
};

using RawParameterValues = std::array<std::atomic<float>*, (size_t) RawParameter::count>;

/** Reads the targets from the raw values: missing or non-finite values fall back to the
    defaults, floats are limited to their ranges, choices rounded and limited. */
PedalTargets readPedalTargets (const RawParameterValues& raw, double sampleRate);

/** Invalid or too-low host rates are replaced by 44100 Hz; 8000 Hz itself is kept. */
double sanitiseSampleRate (double sampleRate) noexcept;

/** The wet path and its crossfade: input gain, equaliser stages around the drive gain, drive
    band-pass, tanh saturator, movable high/low-pass pair, delay and polarity, amount, output
    gain, output limiter, and the bypass/mix crossfade with the untouched input. Every target is
    smoothed. Allocates only in prepare. */
class PedalChain
{
public:
    static constexpr int numStages = 9;
    static constexpr int bandPassStage = 4;
    static constexpr int maxDelayCapacity = 8192;

    /** Designs the stages for fs, resets every filter and the delay, jumps all smoothers to the
        targets and resets the limiter. */
    void prepare (double sampleRate, int blockSize, const PedalTargets& targets);

    struct Peaks
    {
        float input = 0.0f;
        float outputLeft = 0.0f;
        float outputRight = 0.0f;
    };

    /** Processes one or two channels in place and returns the block's peaks (input after the
        input gain, output per channel). Output samples that come out non-finite become 0 and the
        filter, delay and limiter state is reset, so a blow-up never reaches the host and the
        chain recovers. */
    Peaks process (float* const* channels, int numChannels, int numSamples, const PedalTargets& targets) noexcept;

    /** True once prepare has run: the filters and the delay line exist. */
    bool isPrepared() const noexcept                        { return prepared; }

    /** True when no smoother is ramping. */
    bool isSettled() const noexcept;

    /** Forces the per-sample path even when every value is constant (for equivalence tests). */
    void setAlwaysStepSmoothers (bool shouldStep) noexcept  { alwaysStepSmoothers = shouldStep; }

    /** Runs the equaliser's scalar path where the SSE one is built too (for tests of both). */
    void setScalarOnly (bool shouldUseScalarPath) noexcept  { scalarOnly = shouldUseScalarPath; }

    int getDelayCapacity() const noexcept                   { return wetDelayCapacity; }
    float getDelaySamplesTarget() const noexcept            { return delaySmoother.getTargetValue(); }

    /** Band-pass Q for a drive in dB: 0.4 up to 12 dB, rising linearly to 1.0 at 24 dB and above. */
    static float bandPassQForDrive (float driveDb) noexcept;

    /** Ramp lengths in samples, as prepare sets them. */
    struct RampLengths
    {
        int cutoffAndPlacement, gainsMixBypassDriveFrequencyAmount, wetSign, delay;
    };
    static RampLengths rampLengthsFor (double sampleRate) noexcept;

private:
    using Filter = BiquadFilter;
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    using Smoother = LinearSmoother;
    using Svf = TptFilter;

    void setTargets (const PedalTargets& targets) noexcept;
    void designBandPass (float driveDb, float frequencyHz) noexcept;
    void setFilterCutoffs (float highPassHz, float lowPassHz) noexcept;
    void resetState() noexcept;
    template <int numChannels>
    Peaks processChannels (float* const* channels, int numSamples, const PedalTargets& targets) noexcept;
    std::array<Smoother*, 12> allSmoothers() noexcept;
    float delayInSamples (float delayMs) const noexcept;

    std::array<std::array<Filter, 2>, numStages> biquadStages;
    std::array<Coefficients::Ptr, numStages> stageCoefficients;
    // Stages whose design passes the signal unchanged bit for bit (most gain-1 shelves and
    // peaks), found in prepare and skipped: the others in order, the first numStagesBeforeDrive
    // of them ahead of the drive gain.
    std::array<bool, numStages> neutralStage {};
    std::array<size_t, numStages> stagesToRun {};
    size_t numStagesToRun = 0, numStagesBeforeDrive = 0;
    // The usual sets of stages left to run, which the stereo path runs with fixed stage lists.
    enum class StageSet { shapingOnly, shapingAndHighShelf, other };
    StageSet stageSet = StageSet::other;

    WetDelayLine wetDelay;
    int wetDelayCapacity = 0;
    Smoother delaySmoother;

    Svf preHighPass, preLowPass, postHighPass, postLowPass;
    Smoother highPassSmoother, lowPassSmoother;

    LimiterGains limiterGains;

    Smoother mixSmoother, driveSmoother, inputGainSmoother, outputGainSmoother, bypassSmoother,
             amountSmoother, frequencySmoother;
    bool lastDualMono = false;
    Smoother wetSignSmoother, placementSmoother;

    double sampleRate = 44100.0;
    float designedDrive = -1.0f, designedFrequency = -1.0f;
    float currentHighPass = -1.0f, currentLowPass = -1.0f;
    bool alwaysStepSmoothers = false;
    bool scalarOnly = false;
    bool prepared = false;
};
