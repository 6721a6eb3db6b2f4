// Every input that once crashed, hung or tripped a sanitizer in the readers of outside text, given
// to the way in it was found on: the instance stays as it was and keeps processing finite audio.
#include "SlotFixture.h"

#include "RegressionInputs.h"

namespace
{
namespace Ids = ParameterIds;

class HostileInput : public SlotFixture
{
protected:
    void SetUp() override
    {
        SlotFixture::SetUp();

        // Both slots filled and different, a name and a dirty flag: something to lose.
        prepare (48000.0, 512);
        setPlain (Ids::ryxDriveDb, 27.0f);
        processor.switchToStateB();
        setPlain (Ids::hpfHz, 300.0f);
        processor.setSlotPresetName (1, "User/Keep");
        processor.switchToStateA();
        setPlain (Ids::outputGain, -4.0f);
        ASSERT_TRUE (processor.isSlotDirty (0));

        savedBefore = save();
        liveBefore = allPlainValues();
    }

    /** The instance still processes noise into finite, non-silent audio. */
    void expectFiniteAudio (const juce::String& name)
    {
        auto buffer = noise (2, 2048, 0.5f, 9);
        run (buffer, 512);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << name;

        EXPECT_GT (buffer.getMagnitude (0, buffer.getNumSamples()), 0.01f) << name;
    }

    juce::MemoryBlock savedBefore;
    std::map<juce::String, float> liveBefore;
};

/** Inputs named for this way in; fails when there are none (the folder was not found). */
std::vector<RegressionInputs::Input> inputsFor (const char* way)
{
    auto inputs = RegressionInputs::forWayIn (way);
    EXPECT_GE (inputs.size(), 5u) << "regression inputs for " << way << " in " << RYX_REGRESSIONS_DIR;
    return inputs;
}
}

TEST_F (HostileInput, HostChunks)
{
    for (const auto& input : inputsFor ("state"))
    {
        restore (input.bytes);

        EXPECT_EQ (allPlainValues(), liveBefore) << input.name;
        EXPECT_EQ (processor.getActiveSlot(), 0) << input.name;

        if (! RegressionInputs::isChunkReadButNoSlotApplies (input.name))
            EXPECT_EQ (save(), savedBefore) << input.name;

        // What the restore kept is written and read back without harm.
        restore (save());
        EXPECT_EQ (allPlainValues(), liveBefore) << input.name;
        EXPECT_EQ (processor.getActiveSlot(), 0) << input.name;

        expectFiniteAudio (input.name);
        restore (savedBefore);
    }
}

TEST_F (HostileInput, SlotSnapshots)
{
    // The store and paste path, into the stored slot and into the live one.
    for (const auto& input : inputsFor ("slot"))
    {
        for (const auto slot : { 1, 0 })
            EXPECT_FALSE (processor.storeSlotBlob (slot, input.bytes)) << input.name << " slot " << slot;

        EXPECT_FALSE (processor.isValidStateBlob (input.bytes)) << input.name;
        EXPECT_EQ (allPlainValues(), liveBefore) << input.name;
        EXPECT_EQ (save(), savedBefore) << input.name;
        expectFiniteAudio (input.name);
    }
}

TEST_F (HostileInput, PresetFiles)
{
    const auto file = processor.presetStore->getUserFolder().getChildFile ("Hostile.vey");

    for (const auto& input : inputsFor ("preset"))
    {
        ASSERT_TRUE (file.replaceWithData (input.bytes.getData(), input.bytes.getSize()));
        processor.presetStore->loadPreset (file);

        // Nothing loaded and no callback: the slot keeps its name and baseline.
        EXPECT_EQ (allPlainValues(), liveBefore) << input.name;
        EXPECT_EQ (save(), savedBefore) << input.name;
        expectFiniteAudio (input.name);
    }

    file.deleteFile();
}
