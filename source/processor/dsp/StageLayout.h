#pragma once

#include <array>
#include <cstddef>

/** Which of the chain's nine equaliser stages run (the others' designs pass the signal
    unchanged and are skipped), and where the drive gain and the band-pass sit among them. */
struct StageLayout
{
    static constexpr int maxStages = 9;

    std::array<size_t, maxStages> stages {};    // the stages that run, in order
    int count = 0;
    int beforeDrive = 0;                        // how many of them come before the drive gain
    int bandPass = -1;                          // position of the band-pass among them, -1 if none
};
