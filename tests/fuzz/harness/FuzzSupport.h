#pragma once

#include "processor/RyxAudioProcessor.h"

#include <cstddef>
#include <cstdint>

/** What the three harnesses share: one processor per process, put back into a known state before
    every input (so that each finding replays from its file alone), and the checks after it. */
namespace FuzzSupport
{
    /** Sets up the process (a private HOME for the preset folders, the message manager on this
        thread) and the processor, once. */
    RyxAudioProcessor& processor();

    /** Restores the known host chunk (both slots filled and different) and the bypass off. */
    void resetToKnownState();

    /** Aborts, so that the fuzzer records the input, unless the instance is still sound: every
        parameter finite, a host save that our own reader reads back, finite audio out. */
    void checkStillSound (const char* afterWhat);
}
