// The chain's smoother against the framework's linear SmoothedValue it stands in for: the same
// values bit for bit, sample by sample and a batch at a time, through ramps that are cut short,
// restarted, jumped and run past their end.
#include "processor/dsp/LinearSmoother.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Step
{
    enum Kind { target, jump, reset } kind;
    float value;    // target or jump value; ramp length for reset
    int samples;    // run afterwards
};

TEST (LinearSmoother, StepsAndBatchesAsTheFrameworksLinearSmoother)
{
    const std::vector<Step> script = {
        { Step::reset, 100, 0 }, { Step::jump, 0.25f, 3 },
        { Step::target, 1.0f, 37 },        // cut short by a new target
        { Step::target, -3.0f, 100 },      // ends exactly at the last sample of the run
        { Step::target, -3.0f, 5 },        // equal target: nothing restarts
        { Step::target, 7.5f, 250 },       // runs past its end
        { Step::reset, 1, 0 }, { Step::target, 2.0f, 4 },    // one-step ramp
        { Step::reset, 0, 0 }, { Step::target, 9.0f, 4 },    // no ramp: jumps
        { Step::reset, 881, 0 }, { Step::target, 1.0e-3f, 1000 }, { Step::target, 30.0f, 500 },
    };

    for (const auto batch : { 1, 7, 32 })
    {
        LinearSmoother ours;
        juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> framework;

        for (const auto& step : script)
        {
            switch (step.kind)
            {
                case Step::target: ours.setTargetValue (step.value); framework.setTargetValue (step.value); break;
                case Step::jump: ours.setCurrentAndTargetValue (step.value); framework.setCurrentAndTargetValue (step.value); break;
                case Step::reset: ours.reset ((int) step.value); framework.reset ((int) step.value); break;
            }

            for (int done = 0; done < step.samples;)
            {
                const auto n = std::min (batch, step.samples - done);
                float values[32];

                // A batch of one goes through getNextValue, longer ones through fill.
                if (n == 1 && batch == 1)
                    values[0] = ours.getNextValue();
                else
                    ours.fill (values, n);

                for (int j = 0; j < n; ++j)
                    ASSERT_EQ (values[j], framework.getNextValue()) << "batch " << batch << ", sample " << done + j;

                done += n;
                ASSERT_EQ (ours.getCurrentValue(), framework.getCurrentValue());
                ASSERT_EQ (ours.isSmoothing(), framework.isSmoothing());
            }

            ASSERT_EQ (ours.getTargetValue(), framework.getTargetValue());
        }
    }
}
}
