#pragma once

#include <juce_dsp/juce_dsp.h>

#include "BiquadFilter.h"
#include "CpuFeatures.h"
#include "LinearSmoother.h"
#include "OutputLimiter.h"
#include "PedalBatch.h"
#include "StageLayout.h"
#include "TptFilter.h"
#include "WetDelayLine.h"

#include "processor/ParameterTable.h"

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

/** The processor's raw parameter value pointers, indexed by each parameter's raw-value index. */
using RawParameterValues = std::array<std::atomic<float>*, ParameterTable::numParameters>;

/** Reads the targets from the raw values: missing or non-finite values fall back to the
    defaults, floats are limited to their ranges, choices rounded and limited. */
PedalTargets readPedalTargets (const RawParameterValues& raw, double sampleRate);

/** Invalid or too-low host rates are replaced by 44100 Hz; 8000 Hz itself is kept. */
double sanitiseSampleRate (double sampleRate) noexcept;

/** The wet path and its crossfade: input gain, equaliser stages around the drive gain, drive
    band-pass, tanh saturator, movable high/low-pass pair, delay and polarity, amount, output
    gain, output limiter, and the bypass/mix crossfade with the untouched input. Every target is
    smoothed. Allocates only in prepare.

    The samples go through in batches, pass by pass (see runBatch); the passes that carry the
    filters' recurrences run on the widest lanes the processor has, all paths giving the same
    bits. */
class PedalChain
{
public:
    static constexpr int numStages = 9;
    static constexpr int bandPassStage = 4;
    static constexpr int firstStageAfterDrive = 2;
    static constexpr int maxDelayCapacity = 8192;
    static_assert (numStages == StageLayout::maxStages);

    using Ramp = PedalRamp;
    static constexpr auto numRamps = PedalBatch::numRamps;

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

    /** The lanes the chain runs on; the fastest this processor has unless set (for tests of
        every path). A path the processor cannot run falls back to the fastest. */
    void setLanePath (LanePath path) noexcept;
    LanePath getLanePath() const noexcept                   { return lanePath; }

    int getDelayCapacity() const noexcept                   { return wetDelayCapacity; }
    float getDelaySamplesTarget() const noexcept            { return smoother (Ramp::delay).getTargetValue(); }

    /** Band-pass Q for a drive in dB: 0.4 up to 12 dB, rising linearly to 1.0 at 24 dB and above. */
    static float bandPassQForDrive (float driveDb) noexcept;

    /** Ramp lengths in samples, as prepare sets them. */
    struct RampLengths
    {
        int cutoffAndPlacement, gainsMixBypassDriveFrequencyAmount, wetSign, delay;
    };
    static RampLengths rampLengthsFor (double sampleRate) noexcept;

    /** The ramp length of one smoother, in samples. */
    static int rampLengthOf (Ramp ramp, double sampleRate) noexcept;

    /** The value of each smoother the targets ask for (the delay in samples at this chain's rate). */
    std::array<float, numRamps> rampTargetsFor (const PedalTargets& targets) const noexcept;

private:
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    using Batch = PedalBatch;

    // The lanes of each path (PedalChainPasses.h).
    struct ScalarLanes;
    struct Lanes128;
    struct LanesAvx2;

    LinearSmoother& smoother (Ramp r) noexcept              { return smoothers[(size_t) r]; }
    const LinearSmoother& smoother (Ramp r) const noexcept  { return smoothers[(size_t) r]; }

    void designStages (double sampleRate, const PedalTargets& targets);
    void setTargets (const PedalTargets& targets, int numChannels) noexcept;
    void designBandPass (float driveDb, float frequencyHz) noexcept;
    void setFilterCutoffs (float highPassHz, float lowPassHz) noexcept;
    void resetState() noexcept;
    float delayInSamples (float delayMs) const noexcept;

    // The passes of a batch (PedalChainPasses.h), in the order runBatch calls them.
    // Each runs on the lanes given (forced inline, so that it is built for its path's lanes).
    template <typename L, int numChannels> RYX_LANES_INLINE void runBatch (Batch&) noexcept;
    template <typename F> RYX_LANES_INLINE void rampValues (Batch&) noexcept;
    void holdValues (Batch&) noexcept;
    template <typename F> RYX_LANES_INLINE void designRamps (Batch&) noexcept;
    struct RampedDesigns { bool bandPass, highPass, lowPass; };
    void holdDesigns (Batch&, const RampedDesigns&) noexcept;
    template <typename F> RYX_LANES_INLINE void designEverySample (Batch&, const RampedDesigns&) noexcept;
    void keepLastDesigns (const Batch&, const RampedDesigns&) noexcept;
    template <typename F, int numChannels> RYX_LANES_INLINE void readInput (Batch&) noexcept;
    template <typename L, int numChannels> RYX_LANES_INLINE void runWetPath (Batch&) noexcept;
    template <int numChannels> RYX_LANES_INLINE void runWetPathPerSample (Batch&) noexcept;
    template <typename F, int numChannels> RYX_LANES_INLINE void delayAndAmount (Batch&) noexcept;
    template <int numChannels> RYX_LANES_INLINE void limit (Batch&) noexcept;
    template <typename F, int numChannels> RYX_LANES_INLINE void mixWithInput (Batch&) noexcept;

    using BatchRunner = void (*) (PedalChain&, Batch&) noexcept;
    /** The runBatch of a lane path for one or two channels. */
    static BatchRunner batchRunnerFor (LanePath path, int numChannels) noexcept;

    // runBatch built for each path, one TU each (PedalChainScalar.cpp, PedalChain128.cpp,
    // PedalChainAvx2.cpp), so that they compile side by side.
    static void runScalarMono (PedalChain&, Batch&) noexcept;
    static void runScalarStereo (PedalChain&, Batch&) noexcept;
    static void run128Mono (PedalChain&, Batch&) noexcept;
    static void run128Stereo (PedalChain&, Batch&) noexcept;
    RYX_AVX2_TARGET static void runAvx2Mono (PedalChain&, Batch&) noexcept;
    RYX_AVX2_TARGET static void runAvx2Stereo (PedalChain&, Batch&) noexcept;

    std::array<std::array<BiquadFilter, 2>, numStages> biquadStages;
    std::array<Coefficients::Ptr, numStages> stageCoefficients;
    // Stages whose design passes the signal unchanged bit for bit (most gain-1 shelves and
    // peaks) are found in prepare and skipped.
    StageLayout stageLayout;

    WetDelayLine wetDelay;
    int wetDelayCapacity = 0;

    TptFilter preHighPass, preLowPass, postHighPass, postLowPass;

    LimiterGains limiterGains;
    bool lastDualMono = false;
    bool linkedLimiter = false;

    std::array<LinearSmoother, numRamps> smoothers;

    double sampleRate = 44100.0;
    float designedDrive = -1.0f, designedFrequency = -1.0f;
    float currentHighPass = -1.0f, currentLowPass = -1.0f;
    bool alwaysStepSmoothers = false;
    bool prepared = false;
    // The batch's per-sample rows hold the present values of settled smoothers.
    bool heldValuesFilled = false;
    LanePath lanePath = CpuFeatures::fastestPath();
    BatchRunner runners[2] {};

    Batch batch;
};
