// A preset name: the bytes as a path below "User" on disk (folders before each '/', the preset's
// name last), listed, resolved and loaded as the preset menu does; then the same bytes typed into
// the save dialog, cleaned, saved and named into the live slot. After each load or save the host
// chunk goes to a second instance, which must come to hold the same names and values.
#include "FuzzSupport.h"

#include "PresetNameWalk.h"

#include <cstdio>
#include <cstdlib>

namespace
{
/** The second instance, put back into a state no walk can produce before every restore, so that
    a refused chunk shows as a difference. */
struct Elsewhere
{
    Elsewhere()
    {
        instance.setRateAndBufferSizeDetails (48000.0, 64);
        instance.prepareToPlay (48000.0, 64);
        instance.setSlotPresetNames ("User/Elsewhere A", "User/Elsewhere B");
        instance.switchToStateB();
        instance.getStateInformation (sentinel);
    }

    PresetNameWalk::Held restore (const juce::MemoryBlock& chunk)
    {
        instance.setStateInformation (sentinel.getData(), (int) sentinel.getSize());
        instance.setStateInformation (chunk.getData(), (int) chunk.getSize());
        return PresetNameWalk::heldBy (instance);
    }

    RyxAudioProcessor instance;
    juce::MemoryBlock sentinel;
};

Elsewhere& elsewhere()
{
    // After the first instance, which sets up the process. Never destroyed, like it.
    static auto* e = (FuzzSupport::processor(), new Elsewhere());
    return *e;
}
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = FuzzSupport::processor();
    auto& other = elsewhere();
    FuzzSupport::resetToKnownState();

    const auto failure = PresetNameWalk::walkBoth (p, data, size,
                                                   [&] (const juce::MemoryBlock& chunk) { return other.restore (chunk); });

    if (failure.isNotEmpty())
    {
        std::fprintf (stderr, "RYX fuzz check failed for a preset name: %s\n", failure.toRawUTF8());
        std::abort();
    }

    FuzzSupport::checkStillSound ("the preset names");
    return 0;
}
