// The two slot races, each opened on purpose through a test seam instead of by timing luck:
// automation in the moment a state load ends, and a switch in the middle of a host save.
#include <gtest/gtest.h>

#include "processor/ParameterIds.h"
#include "processor/RyxAudioProcessor.h"

#include <functional>
#include <thread>

namespace
{
namespace Ids = ParameterIds;

/** A processor whose seams run a test's action once, at the point a race would interleave. */
class RacingProcessor : public RyxAudioProcessor
{
public:
    std::function<void()> whenLoadingFlagsDrop, whenSaveHasReadTheLiveSlot;

    void setPlain (const char* id, float value)
    {
        auto* p = parameterState.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    float getPlain (const char* id) const
    {
        auto* p = parameterState.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    std::unique_ptr<juce::XmlElement> save()
    {
        juce::MemoryBlock chunk;
        getStateInformation (chunk);
        return getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    }

private:
    void loadingFlagsDropped() override
    {
        if (auto action = std::exchange (whenLoadingFlagsDrop, nullptr))
            action();
    }

    void stateSaveReadLiveSlot() override
    {
        if (auto action = std::exchange (whenSaveHasReadTheLiveSlot, nullptr))
            action();
    }
};

/** The plain value of a parameter in a saved chunk's slot text. */
float slotValue (const juce::XmlElement& chunk, const char* tag, const char* id)
{
    juce::MemoryBlock blob;

    if (auto* child = chunk.getChildByName (tag); child == nullptr || ! blob.fromBase64Encoding (child->getAllSubText()))
        return -1000.0f;

    if (auto tree = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize()))
        if (auto* param = tree->getChildByAttribute ("id", id))
            return (float) param->getDoubleAttribute ("value");

    return -1000.0f;
}

float storedValue (const RyxAudioProcessor& p, int slot, const char* id)
{
    juce::ValueTree tree;
    return p.getSlotState (slot, tree) ? (float) tree.getChildWithProperty ("id", id).getProperty ("value") : -1000.0f;
}

/** Slot A live with a drive of 30 and clean, slot B at the defaults without a baseline. */
void prepareTwoDifferentSlots (RacingProcessor& p)
{
    p.prepareToPlay (48000.0, 512);   // both slots hold the defaults
    p.setPlain (Ids::ryxDriveDb, 30.0f);
    p.captureSlotBaseline (0);
    ASSERT_FALSE (p.isSlotDirty (0));
}
}

TEST (SlotRaces, AutomationAsASwitchEndsMarksTheIncomingSlot)
{
    RacingProcessor p;
    prepareTwoDifferentSlots (p);

    // Host automation on its own thread, in the moment the switch has dropped its loading flags.
    p.whenLoadingFlagsDrop = [&p] { p.setPlain (Ids::outputGain, -6.0f); };
    p.switchToStateB();

    ASSERT_EQ (p.getActiveSlot(), 1);
    EXPECT_FALSE (p.isSlotDirty (0)) << "nobody touched slot A";
    EXPECT_EQ (p.save()->getStringAttribute ("slotDirtyA"), "0");
}

TEST (SlotRaces, AutomationAsARestoreEndsMarksTheRestoredSlot)
{
    RacingProcessor p;
    prepareTwoDifferentSlots (p);
    p.switchToStateB();
    p.captureSlotBaseline (1);
    juce::MemoryBlock slotBLive;
    p.getStateInformation (slotBLive);
    p.switchToStateA();

    p.whenLoadingFlagsDrop = [&p] { p.setPlain (Ids::outputGain, -6.0f); };
    p.setStateInformation (slotBLive.getData(), (int) slotBLive.getSize());

    ASSERT_EQ (p.getActiveSlot(), 1);
    EXPECT_FALSE (p.isSlotDirty (0)) << "nobody touched slot A";
    EXPECT_TRUE (p.isSlotDirty (1)) << "the live slot B was automated";
    EXPECT_EQ (p.save()->getStringAttribute ("slotDirtyA"), "0");
}

TEST (SlotRaces, ASwitchNeverComesBetweenASaveReadingTheLiveSlotAndStoringIt)
{
    RacingProcessor p;
    prepareTwoDifferentSlots (p);

    // The editor switches to B on the message thread while the host saves on its own thread.
    std::thread editor;
    juce::WaitableEvent switched;
    p.whenSaveHasReadTheLiveSlot = [&]
    {
        editor = std::thread ([&] { p.switchToStateB(); switched.signal(); });

        // Left free, the switch runs to its end here. Kept out, it waits for the save and this
        // wait runs out: either way the save goes on afterwards.
        switched.wait (500);
    };

    const auto chunk = p.save();
    editor.join();

    ASSERT_NE (chunk, nullptr);
    EXPECT_EQ (chunk->getStringAttribute ("isStateA"), "1");
    EXPECT_EQ (slotValue (*chunk, "STATE_A", Ids::ryxDriveDb), 30.0f);
    EXPECT_EQ (slotValue (*chunk, "STATE_B", Ids::ryxDriveDb), 18.0f);

    // The switch happened after the save, and slot A's values are kept.
    EXPECT_EQ (p.getActiveSlot(), 1);
    EXPECT_EQ (p.getPlain (Ids::ryxDriveDb), 18.0f);
    EXPECT_EQ (storedValue (p, 0, Ids::ryxDriveDb), 30.0f);
}
