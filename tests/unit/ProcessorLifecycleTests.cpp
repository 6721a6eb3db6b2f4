#include "AllocationGuard.h"
#include "ProcessorFixture.h"

#include "processor/dsp/LevelMeter.h"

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
    // As at a host's scan: constructed, asked for notifications, destroyed unprepared, with the
    // listener still registered. Requests from the message thread are posted at once; those from
    // other threads wait for the 16 ms timer.
    auto requestBothWays = [] (RyxAudioProcessor& p, CountingListener& listener)
    {
        p.addChangeListener (&listener);
        std::thread other ([&p] { p.requestChangeNotification(); });
        other.join();
        p.requestChangeNotification();
    };

    // While alive, the same requests arrive: the listener and the pumping below would see one.
    CountingListener aliveListener;
    RyxAudioProcessor alive;
    requestBothWays (alive, aliveListener);
    pump (100);
    EXPECT_EQ (aliveListener.count, 1);

    CountingListener listener;
    {
        RyxAudioProcessor scanned;
        requestBothWays (scanned, listener);
    }

    // Several timer periods: no message, timer or deferred call of the dead instance may run.
    pump (100);
    EXPECT_EQ (listener.count, 0);
    alive.removeChangeListener (&aliveListener);
}

TEST (ProcessorMeters, FollowBlocksAndFallByTheTimerWhenAudioStops)
{
    // The meters on a clock the test sets: the timer's steps come at chosen times.
    struct ClockedProcessor : RyxAudioProcessor
    {
        double now = 1000.0;
        double currentTimeSeconds() const override { return now; }
        void tick (double at) { now = at; timerCallback(); }
    };

    ClockedProcessor p;
    p.prepareToPlay (48000.0, 512);   // both time stamps now
    EXPECT_FALSE (p.audioActive.load());

    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    buffer.setSample (0, 10, 0.5f);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);

    EXPECT_TRUE (p.audioActive.load());   // no play head: counts as running
    EXPECT_FLOAT_EQ (p.inputMeterLevel.load(), 0.5f);
    EXPECT_NEAR (p.inputMeterPosition.load(), 0.8746f, 0.0001f);
    const auto output = p.outputMeterLevel.load();
    ASSERT_GT (output, 0.0f);

    // Within 0.05 s of the block the audio thread owns the meters.
    p.tick (1000.04);
    EXPECT_EQ (p.inputMeterLevel.load(), 0.5f);

    // Then each tick lowers the levels by exp(-dt / 0.15), dt from the last tick.
    p.tick (1000.10);
    const auto k = std::exp (-0.06 / 0.15);
    EXPECT_FLOAT_EQ (p.inputMeterLevel.load(), (float) (0.5 * k));
    EXPECT_FLOAT_EQ (p.outputMeterLevel.load(), (float) (output * k));
    EXPECT_LT (p.inputMeterPosition.load(), 0.8746f);
    EXPECT_TRUE (p.audioActive.load());

    // A long gap counts as 0.15 s; from 0.2 s after the last block audio is not active.
    const auto before = p.inputMeterLevel.load();
    p.tick (1000.50);
    EXPECT_FLOAT_EQ (p.inputMeterLevel.load(), (float) (before * std::exp (-1.0)));
    EXPECT_FALSE (p.audioActive.load());

    // Below 0.00001 both meters snap to exactly 0.
    auto at = 1000.50;
    int ticks = 0;

    while (p.outputMeterLevel.load() > 0.0f && ++ticks < 1000)
    {
        const auto in = p.inputMeterLevel.load(), out = p.outputMeterLevel.load();
        p.tick (at += 0.016);
        const auto step = (float) std::exp (-0.016 / 0.15);

        if (in * step < 0.00001f && out * step < 0.00001f)
        {
            EXPECT_EQ (p.inputMeterLevel.load(), 0.0f);
            EXPECT_EQ (p.inputMeterPosition.load(), 0.0f);
            EXPECT_EQ (p.outputMeterPosition.load(), 0.0f);
        }
        else
        {
            EXPECT_FLOAT_EQ (p.outputMeterLevel.load(), out * step) << ticks;
            EXPECT_GT (p.outputMeterPosition.load() + p.outputMeterLevel.load(), 0.0f);
        }
    }

    EXPECT_EQ (p.outputMeterLevel.load(), 0.0f);
    EXPECT_LT (ticks, 1000);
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
