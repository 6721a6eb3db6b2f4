#include <juce_audio_processors/juce_audio_processors.h>

#include <benchmark/benchmark.h>

#include "TemporaryHome.h"
#include "Vst3Loading.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <thread>
#include <unistd.h>

/*  processBlock through the VST3 boundary: the built RYX.vst3 and a pass-through plug-in built
    with the same JUCE, each loaded through JUCE's VST3 hosting as a DAW loads it, at 48 kHz
    stereo with blocks of 512. The pass-through's figure is the wrapper's and the hosting's own
    cost; RYX's cost over it (over_pass) is what the chain adds. */

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** A parameter moved between two values, each given as the text a user would type into the host. */
struct Move
{
    const char* name;
    const char* from;
    const char* to;
};

/** The parameters and values that RyxBenchmarks flips when ramping. */
const std::vector<Move> ryxMoves {
    { "Input", "0", "3" }, { "Output", "0", "-3" }, { "RYX Drive", "18", "24" },
    { "RYX Frequency", "1000", "1500" }, { "RYX Amount", "50", "70" }, { "Global Mix", "100", "80" },
    { "HPF", "10", "40" }, { "LPF", "20000", "12000" }, { "Delay (ms)", "0", "2" },
    { "Phase Flip", "0", "1" }, { "Filters Placement", "Pre Pedal", "Post Pedal" }, { "Bypass", "0", "0" },
};

/** As many moves on the pass-through's inert parameters. */
std::vector<Move> passThroughMoves()
{
    static const char* names[] = { "p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10", "p11" };
    std::vector<Move> moves;

    for (auto* name : names)
        moves.push_back ({ name, "0.25", "0.75" });

    return moves;
}

struct Subject
{
    const char* name;
    juce::File bundle;
    std::vector<Move> moves;
};

const char* const passThroughName = "PassThrough";

/** A move resolved to the hosted parameter and its two normalised values. */
struct HostedMove
{
    juce::AudioProcessorParameter* parameter;
    float from, to;
};

/** Resolves the moves through the host's parameter interface (the plug-in parses the texts).
    Returns an error text when a parameter is missing or a text does not convert. */
juce::String resolveMoves (juce::AudioPluginInstance& instance, const std::vector<Move>& moves, std::vector<HostedMove>& hosted)
{
    for (const auto& move : moves)
    {
        auto* parameter = Vst3Loading::findParameter (instance, move.name);

        if (parameter == nullptr)
            return juce::String ("no parameter named ") + move.name;

        const auto from = parameter->getValueForText (move.from), to = parameter->getValueForText (move.to);

        if (! (from >= 0.0f && from <= 1.0f && to >= 0.0f && to <= 1.0f)
            || (juce::String (move.from) != move.to && juce::exactlyEqual (from, to)))
            return juce::String ("the values of ") + move.name + " do not convert";

        hosted.push_back ({ parameter, from, to });
    }

    return {};
}

/** Runs the function on the message thread and waits for it. */
void onMessageThread (std::function<void()> function)
{
    juce::MessageManager::getInstance()->callFunctionOnMessageThread ([] (void* f) -> void*
    {
        (*static_cast<std::function<void()>*> (f))();
        return nullptr;
    }, &function);
}

/** Cost of processBlock on stereo noise through the VST3 boundary, on an audio thread of its
    own: the plug-in is created, prepared and released on the message thread, as a DAW does it.
    With ramping set, every moved parameter flips between its two values before each block
    through the hosted parameter, as a host's automation does from its audio thread, so the
    plug-in receives a change for each one in every block. (Set on the message thread, JUCE's
    hosting would also hand each change to the plug-in's edit controller there and then, work
    that a DAW leaves to its message thread.) */
void boundaryBenchmark (benchmark::State& state, const Subject& subject, bool ramping)
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::vector<HostedMove> moves;
    juce::String error;

    onMessageThread ([&]
    {
        instance = Vst3Loading::load (subject.bundle, sampleRate, blockSize, error);

        if (instance == nullptr)
            return;

        if (instance->getTotalNumInputChannels() != 2 || instance->getTotalNumOutputChannels() != 2)
            error = "the plug-in is not stereo in and out";
        else
            error = resolveMoves (*instance, subject.moves, moves);
    });

    const auto release = [&] { onMessageThread ([&] { if (instance != nullptr) instance->releaseResources(); instance.reset(); }); };

    if (error.isNotEmpty())
    {
        release();
        state.SkipWithError (error.toRawUTF8());
        return;
    }

    // Every block starts from the same noise: processing in place without a
    // refill would feed the output back in and leave the saturator in its saturated range.
    juce::AudioBuffer<float> noise (2, blockSize), buffer (2, blockSize);
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            noise.setSample (c, i, dist (rng));

    juce::MidiBuffer midi;
    bool flip = false;
    const auto started = std::chrono::steady_clock::now();

    for (auto _ : state)
    {
        if (ramping)
        {
            flip = ! flip;

            for (const auto& move : moves)
                move.parameter->setValue (flip ? move.to : move.from);
        }

        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, noise, c, 0, blockSize);

        instance->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    release();

    state.SetItemsProcessed ((int64_t) state.iterations() * blockSize);
    // Seconds per stereo frame (shown with an SI prefix, "85ns" = 85 ns).
    state.counters["per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Real-time factor: seconds of audio processed per second of processing, a plain ratio.
    state.counters["realtime_x"] = (double) state.iterations() * blockSize / sampleRate / elapsed.count();
}

/** The console report, with RYX's cost over the pass-through added to RYX's rows (over_pass)
    and a summary at the end. The pass-through runs first, so its figures are known by then; with
    repetitions, medians compare with medians and means with means. */
class BoundaryReporter final : public benchmark::ConsoleReporter
{
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns (const std::vector<Run>& reports) override
    {
        auto runs = reports;

        for (auto& run : runs)
        {
            const auto name = juce::String (run.run_name.function_name);
            const auto subject = name.upToFirstOccurrenceOf ("/", false, false);
            const auto mode = name.fromFirstOccurrenceOf ("/", false, false);
            const auto& kind = run.aggregate_name;

            if (run.error_occurred || (kind != "" && kind != "mean" && kind != "median") || run.counters.count ("per_frame") == 0)
                continue;

            const auto perFrame = run.counters["per_frame"].value;
            if (kind == "" || kind == "median")
                figures[{ subject, mode }] = { perFrame, run.counters["realtime_x"].value, true };

            if (subject == passThroughName)
            {
                references[{ mode, kind }] = perFrame;
                continue;
            }

            const auto reference = references.find ({ mode, kind == "" && references.count ({ mode, "median" }) != 0 ? "median" : kind });

            if (reference != references.end())
                run.counters["over_pass"] = benchmark::Counter (perFrame - reference->second,
                                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        }

        benchmark::ConsoleReporter::ReportRuns (runs);
    }

    void Finalize() override
    {
        benchmark::ConsoleReporter::Finalize();

        for (const char* mode : { "settled", "ramping" })
        {
            const auto ryx = figures[{ "RYX", mode }], passThrough = figures[{ passThroughName, mode }];

            if (! ryx.known || ! passThrough.known)
                continue;

            std::printf ("Boundary, 48 kHz stereo, block 512, %s: RYX %.1f ns/frame (%.0fx real time), "
                         "pass-through %.1f ns/frame (%.0fx), RYX over pass-through %.1f ns/frame\n",
                         mode, ryx.perFrame * 1.0e9, ryx.realtime, passThrough.perFrame * 1.0e9,
                         passThrough.realtime, (ryx.perFrame - passThrough.perFrame) * 1.0e9);
        }

        std::fflush (stdout);
    }

private:
    struct Figures
    {
        double perFrame = 0.0, realtime = 0.0;
        bool known = false;
    };

    std::map<std::pair<juce::String, juce::String>, Figures> figures;        // (subject, mode): single run or median
    std::map<std::pair<juce::String, std::string>, double> references;     // (mode, aggregate): pass-through per frame
};
}

int main (int argc, char** argv)
{
    // RYX writes its preset folders below the user's config folder: keep them in a temporary home.
    const TemporaryHome home ("ryx-boundary-home");

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    // The message thread runs its loop, as in a DAW, while the benchmarks run on their own thread.
    juce::ScopedJuceInitialiser_GUI juce;

    const Subject subjects[] = {
        { passThroughName, juce::File (RYX_PASSTHROUGH_BUNDLE), passThroughMoves() },
        { "RYX", Vst3Loading::ryxBundle(), ryxMoves },
    };

    for (const auto& subject : subjects)
        for (const bool ramping : { false, true })
            benchmark::RegisterBenchmark ((juce::String (subject.name) + (ramping ? "/ramping" : "/settled")).toRawUTF8(),
                                          boundaryBenchmark, subject, ramping)
                ->Unit (benchmark::kMicrosecond);

    BoundaryReporter reporter (isatty (STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                      : benchmark::ConsoleReporter::OO_None);
    size_t ran = 0;

    std::thread audioThread ([&]
    {
        ran = benchmark::RunSpecifiedBenchmarks (&reporter);
        juce::MessageManager::getInstance()->stopDispatchLoop();
    });

    juce::MessageManager::getInstance()->runDispatchLoop();
    audioThread.join();
    benchmark::Shutdown();
    return ran > 0 ? 0 : 1;
}
