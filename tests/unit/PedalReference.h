#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <optional>

/** The pedal chain written again from its description, one sample at a time, on the framework's
    own biquads, state-variable filters, delay line and smoothers, with the limiter of its own
    description: the independent model that processBlock is compared with. It uses nothing of the
    plug-in's DSP code. */
class PedalReference
{
public:
    /** The plain parameter values, as the processor's raw values hold them. */
    struct Settings
    {
        float inputGain = 0.0f, outputGain = 0.0f, driveDb = 18.0f, frequencyHz = 1000.0f, amount = 0.5f,
              globalMix = 100.0f, hpfHz = 10.0f, lpfHz = 20000.0f, delayMs = 0.0f,
              limiterButton = 0.0f, channelMode = 0.0f, filterButton = 0.0f, bypassOn = 0.0f, wetPolarity = 0.0f;
    };

    /** Deliberate faults, to prove that the comparison sees them. */
    enum class Fault
    {
        none,
        highPassStageAt30Hz,      // stage 1 designed at 30 Hz instead of 20 Hz
        bandPassQOffByATenth,     // the drive band-pass Q 0.1 higher
        tanhAfterPostFilters,     // the saturator moved behind the filters after the pedal
        filterPlacementSwapped,   // "Pre Pedal" and "Post Pedal" exchanged
    };

    explicit PedalReference (Fault faultToMake = Fault::none) : fault (faultToMake) {}

    void prepare (double sampleRate, int maximumBlockSize, const Settings& settings);

    /** One host block, split into prepared-size pieces as processBlock splits it. */
    void process (juce::AudioBuffer<float>& buffer, const Settings& settings);

private:
    using Filter = juce::dsp::IIR::Filter<float>;
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    using Svf = juce::dsp::StateVariableTPTFilter<float>;
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    struct Targets
    {
        float bypass, inputGain, outputGain, mix, driveDb, frequencyHz, amount, placement, wetSign, highPass,
              lowPass, delaySamples;
        int limiterMode;
        bool dualMono;
    };

    Targets read (const Settings& s) const;
    void processPiece (float* const* channels, int numChannels, int numSamples, const Settings& settings);
    void designBandPass (float driveDb, float frequencyHz);
    float limiterGainStep (float previous, float peak) const;
    void limit (float& left, float& right, int numChannels, bool linked);
    static float releaseCoefficient (double fs, int mode);

    Fault fault;
    double fs = 44100.0;
    int blockSize = 64;

    std::array<Coefficients::Ptr, 9> stageCoefficients;
    std::array<std::array<Filter, 2>, 9> stages;
    Svf preHighPass, preLowPass, postHighPass, postLowPass;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> wetDelay;
    int delayCapacity = 0;

    Smoothed inputGain, outputGain, mix, bypass, drive, frequency, amount, wetSign, placement, highPass, lowPass, delay;

    float gainLeft = 1.0f, gainRight = 1.0f, gainLinked = 1.0f, release = 0.0f;
    int limiterMode = -1;
    bool lastDualMono = false;
};
