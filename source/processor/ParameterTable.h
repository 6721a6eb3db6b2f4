#pragma once

#include <array>
#include <cstddef>
#include <string_view>

/** The parameter ID strings: keys of the parameter tree, preset files, slot snapshots and the
    editor's attachments. */
namespace ParameterIds
{
    inline constexpr const char* bypassOn        = "bypassOn";
    inline constexpr const char* inputGain       = "inputGain";
    inline constexpr const char* outputGain      = "outputGain";
    inline constexpr const char* ryxDriveDb      = "ryxDriveDb";
    inline constexpr const char* ryxFreq         = "ryxFreq";
    inline constexpr const char* ryxAmount       = "ryxAmount";
    inline constexpr const char* limiterButton   = "limiterButton";
    inline constexpr const char* channelMode     = "channelMode";
    inline constexpr const char* filterButton    = "filterButton";
    inline constexpr const char* hpfHz           = "hpfHz";
    inline constexpr const char* lpfHz           = "lpfHz";
    inline constexpr const char* wetPolarity     = "wetPolarity";
    inline constexpr const char* msDelayForPhase = "msDelayForPhase";
    inline constexpr const char* globalMix       = "globalMix";
}

/** The one table of the processor's parameters: what the layout builds, what the audio thread
    reads and falls back to, and which parameters the A/B slots follow. Everything else (the
    layout, readPedalTargets, the raw-value look-up, the slot-tracked list) reads it from here. */
namespace ParameterTable
{
    enum class Kind { continuous, choice, toggle };

    /** The value-text rule: the framework's, or one of the three of ParameterTexts. */
    enum class Texts { framework, drive, frequency, amount };

    struct Row
    {
        const char* id;
        const char* name;
        const char* group;        // ID of the layout group
        Kind kind;
        float start, end, interval;
        float centre;             // the skew puts this value at the middle; 0 for no skew
        float defaultValue;       // plain: a choice's index, a toggle's 0 or 1
        std::array<const char*, 3> choices;
        Texts texts;
        int rawIndex;             // position among the processor's raw value pointers
        int slotIndex;            // position in a slot's baseline; -1 when the slots do not follow it
    };

    struct Group
    {
        const char* id;
        const char* name;
    };

    inline constexpr Group groups[] = { { "general", "General" }, { "pedal", "Pedal" }, { "advanced", "Advanced" } };

    namespace Ids = ParameterIds;
    using K = Kind;
    using T = Texts;

    /** Layout order: the groups in turn, each group's parameters in order. */
    inline constexpr Row rows[] = {
        //  id                   name                               group       kind          start   end       interval centre  default   choices                            texts         raw slot
        { Ids::bypassOn,        "Bypass",                          "general",  K::toggle,     0.0f,   1.0f,     1.0f,    0.0f,   0.0f,     {},                                T::framework,  5, -1 },
        { Ids::inputGain,       "Input",                           "general",  K::continuous, -30.0f, 30.0f,    0.01f,   0.0f,   0.0f,     {},                                T::framework,  0,  0 },
        { Ids::outputGain,      "Output",                          "general",  K::continuous, -30.0f, 30.0f,    0.01f,   0.0f,   0.0f,     {},                                T::framework,  4,  1 },
        { Ids::ryxDriveDb,      "RYX Drive",                       "pedal",    K::continuous, 0.0f,   36.0f,    0.01f,   0.0f,   18.0f,    {},                                T::drive,      1,  2 },
        { Ids::ryxFreq,         "RYX Frequency",                   "pedal",    K::continuous, 30.0f,  5000.0f,  1.0f,    1000.0f, 1000.0f, {},                                T::frequency,  2,  4 },
        { Ids::ryxAmount,       "RYX Amount",                      "pedal",    K::continuous, 0.0f,   1.0f,     0.001f,  0.0f,   0.5f,     {},                                T::amount,     3,  3 },
        { Ids::limiterButton,   "Limiter Mode",                    "advanced", K::choice,     0.0f,   2.0f,     1.0f,    0.0f,   0.0f,     { "Off", "Safe", "Aggro" },        T::framework,  6,  5 },
        { Ids::channelMode,     "Channel Mode (ignored in mono)",  "advanced", K::choice,     0.0f,   1.0f,     1.0f,    0.0f,   0.0f,     { "Stereo", "Dual Mono" },         T::framework,  7, 12 },
        { Ids::hpfHz,           "HPF",                             "advanced", K::continuous, 10.0f,  20000.0f, 0.0f,    1000.0f, 10.0f,   {},                                T::framework,  9,  7 },
        { Ids::lpfHz,           "LPF",                             "advanced", K::continuous, 10.0f,  20000.0f, 0.0f,    1000.0f, 20000.0f, {},                               T::framework, 10,  8 },
        { Ids::filterButton,    "Filters Placement",               "advanced", K::choice,     0.0f,   1.0f,     1.0f,    0.0f,   0.0f,     { "Pre Pedal", "Post Pedal" },     T::framework,  8,  6 },
        { Ids::wetPolarity,     "Phase Flip",                      "advanced", K::toggle,     0.0f,   1.0f,     1.0f,    0.0f,   0.0f,     {},                                T::framework, 11,  9 },
        { Ids::msDelayForPhase, "Delay (ms)",                      "advanced", K::continuous, 0.0f,   6.0f,     0.01f,   0.0f,   0.0f,     {},                                T::framework, 12, 10 },
        { Ids::globalMix,       "Global Mix",                      "advanced", K::continuous, 0.0f,   100.0f,   0.01f,   0.0f,   100.0f,   {},                                T::framework, 13, 11 },
    };

    inline constexpr size_t numParameters = std::size (rows);

    /** The row of a parameter ID (the bypass's for an unknown one, which a static_assert of
        the caller would catch). */
    constexpr const Row& rowOf (std::string_view id) noexcept
    {
        for (const auto& row : rows)
            if (id == row.id)
                return row;

        return rows[0];
    }

    /** The raw-value index of a parameter ID. */
    constexpr size_t rawIndexOf (std::string_view id) noexcept   { return (size_t) rowOf (id).rawIndex; }

    /** How many parameters the slots follow. */
    constexpr size_t countSlotTracked() noexcept
    {
        size_t count = 0;
        for (const auto& row : rows)
            count += row.slotIndex >= 0 ? 1 : 0;
        return count;
    }

    /** The IDs the slots follow, in baseline order. */
    constexpr std::array<const char*, countSlotTracked()> slotTrackedIds() noexcept
    {
        std::array<const char*, countSlotTracked()> ids {};
        for (const auto& row : rows)
            if (row.slotIndex >= 0)
                ids[(size_t) row.slotIndex] = row.id;
        return ids;
    }

    /** Every raw index and every slot index is used exactly once. */
    constexpr bool indicesAreAPermutation() noexcept
    {
        std::array<int, numParameters> raw {}, slot {};
        for (const auto& row : rows)
        {
            if (row.rawIndex < 0 || row.rawIndex >= (int) numParameters || row.slotIndex >= (int) countSlotTracked())
                return false;
            ++raw[(size_t) row.rawIndex];
            if (row.slotIndex >= 0)
                ++slot[(size_t) row.slotIndex];
        }
        for (size_t i = 0; i < numParameters; ++i)
            if (raw[i] != 1 || (i < countSlotTracked() && slot[i] != 1))
                return false;
        return true;
    }

    static_assert (indicesAreAPermutation());
}

namespace ParameterIds
{
    /** The 13 parameters a slot's baseline and dirty flag follow, in baseline order (every
        parameter but the bypass). The processor and the editor's slot mirror index by it. */
    inline constexpr auto slotTracked = ParameterTable::slotTrackedIds();
}
