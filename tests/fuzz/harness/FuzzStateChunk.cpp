// The host chunk: the bytes a host hands to setStateInformation, then a save, and both slots
// applied in turn (a stored snapshot is only read when its slot becomes live).
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = FuzzSupport::processor();
    FuzzSupport::resetToKnownState();

    p.setStateInformation (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));
    FuzzSupport::checkStillSound ("the restore");

    p.switchToStateB();
    p.switchToStateA();
    FuzzSupport::checkStillSound ("switching slots");
    return 0;
}
