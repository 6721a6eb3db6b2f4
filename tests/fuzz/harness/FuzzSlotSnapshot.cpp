// A slot snapshot: the bytes the slot store and the state clipboard's paste take, stored into the
// stored slot and into the live one, then read back and applied by a switch.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = FuzzSupport::processor();
    FuzzSupport::resetToKnownState();

    const juce::MemoryBlock blob (data, size);
    p.storeSlotBlob (1, blob);
    p.storeSlotBlob (0, blob);
    FuzzSupport::checkStillSound ("storing the snapshot");

    juce::ValueTree tree;
    p.getSlotState (1, tree);
    p.copySlot (1, 0);
    p.switchToStateB();
    FuzzSupport::checkStillSound ("using the stored snapshot");
    return 0;
}
