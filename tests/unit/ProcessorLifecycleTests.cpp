#include "AllocationGuard.h"
#include "ProcessorFixture.h"

#include "processor/LevelMeter.h"

namespace
{
struct CountingListener : juce::ChangeListener
{
    int count = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
};

void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

struct StoppedPlayHead : juce::AudioPlayHead
{
    bool playing = false;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        return info;
    }
};
}

class ProcessorLifecycleTests : public ProcessorFixture {};

TEST_F (ProcessorLifecycleTests, ChangeRequestsCoalesceUntilDelivered)
{
    CountingListener listener;
    processor.addChangeListener (&listener);
    pump (50);
    listener.count = 0;

    for (int i = 0; i < 100; ++i)
        processor.requestChangeNotification();

    pump (100);
    EXPECT_EQ (listener.count, 1);

    processor.requestChangeNotification();
    pump (100);
    EXPECT_EQ (listener.count, 2);

    // From another thread as well.
    std::thread other ([this] { for (int i = 0; i < 10; ++i) processor.requestChangeNotification(); });
    other.join();
    pump (100);
    EXPECT_EQ (listener.count, 3);

    processor.removeChangeListener (&listener);
}

TEST_F (ProcessorLifecycleTests, RequestsFromTheAudioThreadNeitherAllocateNorLock)
{
    CountingListener listener;
    processor.addChangeListener (&listener);
    pump (50);
    listener.count = 0;

    std::size_t allocations = 1;
    std::thread audio ([this, &allocations]
    {
        ScopedAllocationGuard guard;
        processor.requestChangeNotification();
        processor.requestChangeNotification();
        allocations = guard.getCount();
    });
    audio.join();
    EXPECT_EQ (allocations, 0u);

    pump (100);   // the timer posts it
    EXPECT_EQ (listener.count, 1);
    processor.removeChangeListener (&listener);
}

TEST_F (ProcessorLifecycleTests, DestroyedWithoutPrepareLeavesNothingBehind)
{
    CountingListener listener;
    {
        RyxAudioProcessor scanned;
        scanned.addChangeListener (&listener);
        scanned.requestChangeNotification();
        scanned.removeChangeListener (&listener);
    }
    pump (100);   // a message left behind would reach a dead object here
    EXPECT_EQ (listener.count, 0);
}

TEST_F (ProcessorLifecycleTests, MetersFollowBlocksAndFallWhenAudioStops)
{
    prepare (48000.0, 512);
    EXPECT_FALSE (processor.audioActive.load());

    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    buffer.setSample (0, 10, 0.5f);
    processor.processBlock (buffer, midi);

    EXPECT_TRUE (processor.audioActive.load());   // no play head: counts as running
    EXPECT_FLOAT_EQ (processor.inputMeterLevel.load(), 0.5f);
    EXPECT_NEAR (processor.inputMeterPosition.load(), 0.8746f, 0.0001f);
    const auto level = processor.outputMeterLevel.load();
    EXPECT_GT (level, 0.0f);

    // With no more blocks, the timer decays the meters and then clears the active flag.
    pump (120);
    EXPECT_LT (processor.outputMeterLevel.load(), level);
    EXPECT_LT (processor.inputMeterPosition.load(), 0.8746f);
    pump (300);
    EXPECT_FALSE (processor.audioActive.load());

    pump (1500);   // 0.5 falls below 1e-5 within ~1.5 s, and the meters snap to zero
    EXPECT_EQ (processor.inputMeterLevel.load(), 0.0f);
    EXPECT_EQ (processor.outputMeterPosition.load(), 0.0f);
}

TEST_F (ProcessorLifecycleTests, StoppedTransportMetersButIsNotActive)
{
    StoppedPlayHead head;
    processor.setPlayHead (&head);
    prepare (48000.0, 512);

    auto buffer = noise (2, 512);
    processor.processBlock (buffer, midi);
    EXPECT_FALSE (processor.audioActive.load());
    EXPECT_GT (processor.outputMeterPosition.load(), 0.0f);

    head.playing = true;
    processor.processBlock (buffer, midi);
    EXPECT_TRUE (processor.audioActive.load());
    processor.setPlayHead (nullptr);
}

TEST_F (ProcessorLifecycleTests, EmptyBlocksTouchNothing)
{
    prepare (48000.0, 512);
    juce::AudioBuffer<float> empty (2, 0);
    processor.processBlock (empty, midi);
    EXPECT_FALSE (processor.audioActive.load());
    EXPECT_EQ (processor.inputMeterLevel.load(), 0.0f);
}
