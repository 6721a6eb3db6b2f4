// What the editor costs its host's message thread per 16 ms tick: one step of its timer and the
// paint of everything that step repainted, through a window that paints as a desktop window does
// on its next frame. Three scenes: idle (no audio), metering (audio flowing, meters moving) and
// bypassed (the dim held at its peak, no audio).
//
// Wall-clock figures need a quiet machine. For an instruction count per tick, which does not:
//   valgrind --tool=callgrind --toggle-collect='*editorPaintTick*' build-tests/tests/RyxBenchmarks \
//       --benchmark_filter=editorPaintPerTick
// then callgrind_annotate --inclusive=yes --tree=caller on the output: editorPaintTick's inclusive
// count over its number of calls.
#include <benchmark/benchmark.h>

#include "OffscreenWindow.h"
#include "editor/RyxAudioProcessorEditor.h"
#include "processor/ParameterIds.h"

#include <cmath>

namespace
{
enum class Scene { idle, metering, bypassed };

constexpr juce::uint32 tickMs = 16;

/** Meter positions as music moves them: two slow swells that never hold still. */
void setMeters (RyxAudioProcessor& processor, Scene scene, juce::uint32 nowMs)
{
    if (scene != Scene::metering)
        return;

    const auto t = (double) nowMs * 0.001;
    processor.inputMeterPosition = (float) (0.55 + 0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * t / 0.7));
    processor.outputMeterPosition = (float) (0.5 + 0.35 * std::sin (2.0 * juce::MathConstants<double>::pi * t / 1.1));
}
}

/** One measured tick of the editor's timer at `nowMs` and the paint of what it repainted. Out of
    line and with external linkage, so that an instruction count can be taken of it alone (the
    settling ticks before the measurement do not go through it). */
__attribute__ ((noinline)) int editorPaintTick (RyxAudioProcessorEditor& editor, OffscreenWindow& window, juce::uint32 nowMs)
{
    editor.timerTick (nowMs);
    return window.paintPending();
}

namespace
{
void editorPaintPerTick (benchmark::State& state, Scene scene)
{
    juce::ScopedJuceInitialiser_GUI juce;
    RyxAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    processor.audioActive = scene == Scene::metering;

    if (scene == Scene::bypassed)
        processor.parameterState.getParameter (ParameterIds::bypassOn)->setValueNotifyingHost (1.0f);

    // The editor's own timer never fires here (no message loop runs); the ticks come from below.
    RyxAudioProcessorEditor editor (processor);
    OffscreenWindow window (editor);
    window.paintAll();

    // Past the dim's fade-in and the first slow steps.
    auto now = editor.lastSlowTickMs;

    for (int i = 0; i < 40; ++i)
    {
        now += tickMs;
        setMeters (processor, scene, now);
        editor.timerTick (now);
        window.paintPending();
    }

    juce::int64 pixels = 0;

    for (auto _ : state)
    {
        now += tickMs;
        setMeters (processor, scene, now);
        pixels += editorPaintTick (editor, window, now);
    }

    // Pixels painted per tick on average.
    state.counters["painted_px"] = benchmark::Counter ((double) pixels, benchmark::Counter::kAvgIterations);
}
}

BENCHMARK_CAPTURE (editorPaintPerTick, idle, Scene::idle)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (editorPaintPerTick, metering, Scene::metering)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (editorPaintPerTick, bypassed, Scene::bypassed)->Unit (benchmark::kMicrosecond);
