// Host automation on an audio thread while another thread saves, restores, switches, copies and
// resets slots: no crash, no deadlock, and a consistent instance afterwards.
#include "SlotFixture.h"

#include <atomic>
#include <thread>

namespace
{
namespace Ids = ParameterIds;

class Concurrency : public SlotFixture {};
}

TEST_F (Concurrency, AutomationDuringStateAndSlotOperations)
{
    constexpr int blockSize = 256;
    prepare (48000.0, blockSize);

    std::vector<juce::RangedAudioParameter*> params;

    for (auto* p : processor.getParameters())
        params.push_back (dynamic_cast<juce::RangedAudioParameter*> (p));

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, stateOperations { 0 }, nonFinite { 0 };

    std::thread audio ([&]
    {
        // What a VST3 host does on its audio thread: parameter changes, then the block.
        auto buffer = noise (2, blockSize, 0.5f, 3);
        juce::MidiBuffer midiIn;
        std::mt19937 rng (11);
        std::uniform_real_distribution<float> value (0.0f, 1.0f);

        while (! stop.load())
        {
            for (int i = 0; i < 3; ++i)
                params[rng() % params.size()]->setValueNotifyingHost (value (rng));

            processor.processBlock (buffer, midiIn);

            for (int c = 0; c < 2; ++c)
                for (int s = 0; s < blockSize; ++s)
                    if (! std::isfinite (buffer.getSample (c, s)))
                        ++nonFinite;

            buffer = noise (2, blockSize, 0.5f, (unsigned) blocks.load());
            ++blocks;
        }
    });

    std::thread host ([&]
    {
        juce::MemoryBlock chunk;
        int step = 0;

        while (! stop.load())
        {
            switch (step++ % 8)
            {
                case 0: processor.getStateInformation (chunk); break;
                case 1: processor.setStateInformation (chunk.getData(), (int) chunk.getSize()); break;
                case 2: processor.switchToStateB(); break;
                case 3: processor.copySlot (1, 0); break;
                case 4: processor.switchToStateA(); break;
                case 5: processor.resetSlotToDefault (step % 2); break;
                case 6: processor.captureSlotBaseline (processor.getActiveSlot()); break;
                default: { juce::ValueTree t; processor.getSlotState (step % 2, t); processor.setSlotPresetName (step % 2, "User/" + juce::String (step)); } break;
            }

            ++stateOperations;
        }
    });

    // The message thread delivers change messages and flushes the tree meanwhile.
    const auto end = juce::Time::getMillisecondCounter() + 3000;

    while (juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    stop = true;
    audio.join();
    host.join();
    pumpMessages();

    EXPECT_GT (blocks.load(), 100);
    EXPECT_GT (stateOperations.load(), 100);
    EXPECT_EQ (nonFinite.load(), 0);

    // The live tree agrees with the parameters.
    const auto tree = processor.parameterState.copyState();

    for (auto* p : params)
    {
        const auto node = tree.getChildWithProperty ("id", p->getParameterID());
        ASSERT_TRUE (node.isValid()) << p->getParameterID();
        EXPECT_NEAR ((float) node.getProperty ("value"), p->convertFrom0to1 (p->getValue()), 1.0e-3f) << p->getParameterID();
    }

    // Both slots hold acceptable snapshots and the loading flags are down: a round trip works and a
    // change is tracked again.
    juce::MemoryBlock blob;
    EXPECT_TRUE (processor.getSlotBlob (0, blob));
    EXPECT_TRUE (processor.getSlotBlob (1, blob));

    const auto before = allPlainValues();
    const auto chunk = save();
    restore (chunk);
    EXPECT_EQ (allPlainValues(), before);

    processor.captureSlotBaseline (processor.getActiveSlot());
    setPlain (Ids::ryxDriveDb, getPlain (Ids::ryxDriveDb) > 10.0f ? 1.0f : 30.0f);
    EXPECT_TRUE (processor.isSlotDirty (processor.getActiveSlot()));
}
