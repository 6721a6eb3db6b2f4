#pragma once

// The inputs that once broke the readers of outside text, for the unit tests and the VST3 host
// tests: the files in tests/fuzz/regressions/ (named <finding>-<way in>-<what>) and the large ones
// that tests/fuzz/write-deep-inputs.sh writes for the fuzz replay, made here the same way.

#include <juce_core/juce_core.h>

#include <vector>

namespace RegressionInputs
{
struct Input
{
    juce::String name;
    juce::MemoryBlock bytes;
};

inline juce::MemoryBlock binaryForm (const juce::String& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);   // "VC2!"
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    out.flush();
    return block;
}

/** The inputs for one way in: "state" (host chunk bytes), "slot" (snapshot bytes) or "preset"
    (file content), sorted by name. */
inline std::vector<Input> forWayIn (const juce::String& way)
{
    std::vector<Input> inputs;

    for (const auto& entry : juce::RangedDirectoryIterator (juce::File (RYX_REGRESSIONS_DIR), false, "*", juce::File::findFiles))
    {
        const auto file = entry.getFile();

        if (file.getFileName().contains ("-" + way + "-"))
        {
            Input input { file.getFileName(), {} };
            file.loadFileAsData (input.bytes);
            inputs.push_back (std::move (input));
        }
    }

    const juce::String hidden ("<a<!--/>-->>");

    if (way == "state")
        inputs.push_back ({ "F5-state-guard-bypass-300000.bin",
                            binaryForm ("<RYXStateV1>" + juce::String::repeatedString (hidden, 300000) + "</RYXStateV1>") });
    else if (way == "slot")
        inputs.push_back ({ "F5-slot-guard-bypass-90000.bin",
                            binaryForm ("<RYXParamsV1>" + juce::String::repeatedString (hidden, 87000) + "</RYXParamsV1>") });
    else if (way == "preset")
    {
        const auto text = "<RYXParamsV1>" + juce::String::repeatedString ("<a>", 200000);
        inputs.push_back ({ "D2-preset-nested-200000.vey", juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()) });
    }

    std::sort (inputs.begin(), inputs.end(), [] (const Input& a, const Input& b) { return a.name < b.name; });
    return inputs;
}

/** Host chunks that are well formed at the top: the restore reads them like any chunk (names,
    flags, baselines and both snapshots are replaced) but neither snapshot in them applies. Every
    other state input is refused whole. */
inline bool isChunkReadButNoSlotApplies (const juce::String& name)
{
    return juce::StringArray { "F1-state-nan.bin", "F4-state-baseline-exponent.bin", "F7-state-text-then-nested.bin",
                               "M1-state-base64-negative.bin", "M2-state-base64-2g.bin" }.contains (name);
}
}
