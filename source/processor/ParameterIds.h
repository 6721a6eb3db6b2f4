#pragma once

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

    /** The 13 parameters a slot's baseline and dirty flag follow, in baseline order (every
        parameter but the bypass). The processor and the editor's slot mirror index by it. */
    inline constexpr const char* slotTracked[] = { inputGain, outputGain, ryxDriveDb, ryxAmount, ryxFreq,
                                                   limiterButton, filterButton, hpfHz, lpfHz, wetPolarity,
                                                   msDelayForPhase, globalMix, channelMode };
}
