// A preset file: the content of a ".vey" file, loaded by the preset store as the menu and a new
// instance's "Default" load do.
#include "FuzzSupport.h"

#include <cstdio>
#include <unistd.h>

namespace
{
const juce::File& inputFile()
{
    // In memory where there is a RAM file system: every input is written once. Never destroyed,
    // so that the exit handler can still remove its folder.
    static const auto* file = [] {
        const juce::File shm ("/dev/shm");
        const auto folder = (shm.isDirectory() ? shm : juce::File::getSpecialLocation (juce::File::tempDirectory))
                                .getChildFile ("ryx-fuzz-preset-" + juce::String ((int) getpid()));
        folder.createDirectory();
        std::atexit ([] { inputFile().getParentDirectory().deleteRecursively(); });
        return new juce::File (folder.getChildFile ("Input.vey"));
    }();
    return *file;
}
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = FuzzSupport::processor();
    FuzzSupport::resetToKnownState();

    if (auto* f = std::fopen (inputFile().getFullPathName().toRawUTF8(), "wb"))
    {
        std::fwrite (data, 1, size, f);
        std::fclose (f);
    }

    p.presetStore->loadPreset (inputFile());
    FuzzSupport::checkStillSound ("loading the preset");
    return 0;
}
