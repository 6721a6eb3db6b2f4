/*
 * Drives an effect's packet dispatcher against the fake host and checks what gets posted and when.
 * A test marks packets dirty through a parameter change, a registration or MarkDirty, then calls
 * GenerateCoefficients, which fills the dirty packets through their handlers and posts them to the
 * host's record. The fixture initializes the effect with the host before each test, and a new
 * packet starts dirty, so tests often dispatch once or clear the record before counting. The last
 * test checks the reentrant mutex by itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "AAX_CPacketHandler.h"
#include "AAX_CReentrantMutex.h"
#include "AAX_Errors.h"
#include "FakeInstanceHost.h"
#include "TestEffect.h"

namespace
{
    /** A handler that runs a test's function and writes a fixed 32-bit value when it succeeds. */
    struct ScriptedHandler
    {
        // Runs inside the dispatch, before the packet is filled, so a test can fail the fill or
        // act while the dispatch is under way. It succeeds by default.
        std::function<AAX_Result()> before = [] { return AAX_Result (AAX_SUCCESS); };
        int32_t value = 42;

        // Writes the packet only on success; on failure the result goes back to the dispatcher
        // with the packet untouched.
        AAX_Result Fill (AAX_CParamID, AAX_CFieldPacket& packet)
        {
            const AAX_Result result = before();

            if (result == AAX_SUCCESS)
                *packet.GetPtr<int32_t>() = value;

            return result;
        }

        // The returned handler points back to this object, so this object must still exist at each
        // dispatch that may call it.
        AAX_CPacketHandler<ScriptedHandler> Handler() { return { this, &ScriptedHandler::Fill }; }
    };

    // Each test gets a fresh host and effect, so dirty flags and records do not carry over.
    class DispatcherTest : public ::testing::Test
    {
    protected:
        // A fatal failure here makes the framework skip the test body, so no test runs on an
        // effect that failed to initialize.
        void SetUp() override { ASSERT_EQ (effect.Initialize (host.Unknown()), AAX_SUCCESS); }

        // Setting the value and confirming it are separate steps, and both are done before the
        // dispatch that should post it. A failed ASSERT_EQ leaves only this helper, not the
        // calling test.
        void Confirm (const char* id, double value)
        {
            ASSERT_EQ (effect.SetParameterNormalizedValue (id, value), AAX_SUCCESS);
            effect.ConfirmRequests (host);
        }

        // Declared before the effect, so it is destroyed after it and outlives the effect that was
        // given its pointer.
        fake::InstanceHost host;
        TestEffect effect { { { "a", 0.25f }, { "b", 0.75f } }, true };
    };

    TEST_F (DispatcherTest, PostsEachDirtyPacketOncePerDispatch)
    {
        // A new packet is dirty: the first dispatch posts the bypass as it stands.
        EXPECT_EQ (effect.GenerateCoefficients(), AAX_SUCCESS);
        EXPECT_EQ (host.IntegersPostedTo (TestEffect::kBypassField), (std::vector<int32_t> { 0 }));

        // Two dispatches follow one change: the first posts 1, the second finds nothing dirty. The
        // total of two packets also rules out posts to other fields.
        Confirm (cDefaultMasterBypassID, 1.0);
        EXPECT_EQ (effect.GenerateCoefficients(), AAX_SUCCESS);
        EXPECT_EQ (effect.GenerateCoefficients(), AAX_SUCCESS);
        EXPECT_EQ (host.IntegersPostedTo (TestEffect::kBypassField), (std::vector<int32_t> { 0, 1 }));
        EXPECT_EQ (host.packets.size(), 2u);
    }

    TEST_F (DispatcherTest, ConfirmingTheSameValueStillPostsAgain)
    {
        effect.GenerateCoefficients();
        // The bypass is already 0, so the second 0 in the record shows that an update marks the
        // packet dirty without comparing values.
        effect.UpdateParameterNormalizedValue (cDefaultMasterBypassID, 0.0, AAX_eUpdateSource_Parameter);
        effect.GenerateCoefficients();
        EXPECT_EQ (host.IntegersPostedTo (TestEffect::kBypassField), (std::vector<int32_t> { 0, 0 }));
    }

    TEST_F (DispatcherTest, BypassPacketIsAnIntegerSwitch)
    {
        // The algorithm reads the bypass field as a 32-bit integer and bypasses on anything but
        // 0; a float's bits posted there would bypass at 0.3.
        struct Case { double value; int32_t posted; };

        // The values on both sides of the middle fix the threshold: 0.49 posts 0 and 0.5 posts 1.
        // Neighbouring cases such as 0.7 and 1.0 post the same integer, yet each must still
        // produce its own packet.
        for (const Case& c : { Case { 0.3, 0 }, Case { 0.49, 0 }, Case { 0.5, 1 }, Case { 0.7, 1 }, Case { 1.0, 1 }, Case { 0.0, 0 } })
        {
            host.packets.clear();
            Confirm (cDefaultMasterBypassID, c.value);
            effect.GenerateCoefficients();

            // Has to be a fatal check, since the next line reads the first element.
            ASSERT_EQ (host.packets.size(), 1u) << c.value;
            EXPECT_EQ (host.packets[0].bytes.size(), sizeof (int32_t));
            EXPECT_EQ (host.IntegersPostedTo (TestEffect::kBypassField), (std::vector<int32_t> { c.posted })) << c.value;
        }
    }

    TEST_F (DispatcherTest, FloatParametersPostTheirFloat)
    {
        effect.Dispatcher().RegisterPacket ("a", 5);
        effect.GenerateCoefficients();

        ASSERT_EQ (host.packets.size(), 2u);
        // The dispatch posts the bypass as well, and the test does not rely on which of the two
        // comes first.
        const auto& packet = host.packets[0].field == 5 ? host.packets[0] : host.packets[1];
        ASSERT_EQ (packet.bytes.size(), sizeof (float));
        float value = 0.0f;
        std::memcpy (&value, packet.bytes.data(), sizeof (value));
        // Exact comparison works because 0.25 has an exact float representation.
        EXPECT_EQ (value, 0.25f);
    }

    TEST_F (DispatcherTest, IdentifiersSharingAFieldPostItOnce)
    {
        // "b" is registered first on purpose: the packet must still carry 0.25 from "a" and not
        // 0.75 from "b", so registration order does not decide who fills it.
        effect.Dispatcher().RegisterPacket ("b", 7);
        effect.Dispatcher().RegisterPacket ("a", 7);
        effect.GenerateCoefficients();
        host.packets.clear();

        // Each round ends with a different identifier marked last, which must not change who fills
        // the packet. Two rounds with one post each give the two packets expected below.
        for (const char* id : { "a", "b" })
        {
            effect.Dispatcher().MarkDirty ("a");
            effect.Dispatcher().MarkDirty ("b");
            effect.Dispatcher().MarkDirty (id);
            effect.GenerateCoefficients();
        }

        ASSERT_EQ (host.packets.size(), 2u);

        for (const auto& packet : host.packets)
        {
            float value = 0.0f;
            std::memcpy (&value, packet.bytes.data(), sizeof (value));
            EXPECT_EQ (packet.field, 7);
            EXPECT_EQ (value, 0.25f) << "filled by the first identifier in identifier order";
        }
    }

    TEST_F (DispatcherTest, FailedPostStaysDirtyAndTheFirstFailureIsReturned)
    {
        effect.Dispatcher().RegisterPacket ("a", 5);
        effect.Dispatcher().RegisterPacket ("b", 6);
        effect.Dispatcher().RegisterPacket ("b2", 6); // shares b's packet
        // One answer per expected post. The dispatch goes on after a failure but returns the first
        // error, not the later AAX_ERROR_FIFO_FULL. A retry through "b2" would show up as a fourth
        // packet.
        host.postResults = { AAX_ERROR_POST_PACKET_FAILED, AAX_ERROR_FIFO_FULL, AAX_SUCCESS };

        // Three packets (bypass, 5, 6), the first two posts fail.
        EXPECT_EQ (effect.GenerateCoefficients(), AAX_ERROR_POST_PACKET_FAILED);
        EXPECT_EQ (host.packets.size(), 3u) << "the shared packet is not retried within the dispatch";

        host.packets.clear();
        // The three answers are used up, so the host now accepts everything and only the two
        // refused packets are sent again.
        EXPECT_EQ (effect.GenerateCoefficients(), AAX_SUCCESS);
        EXPECT_EQ (host.packets.size(), 2u) << "both failed packets were kept dirty";

        host.packets.clear();
        EXPECT_EQ (effect.GenerateCoefficients(), AAX_SUCCESS);
        EXPECT_TRUE (host.packets.empty());
    }

    TEST_F (DispatcherTest, FailingHandlerPostsNothingAndLeavesThePacketClean)
    {
        effect.GenerateCoefficients();
        host.packets.clear();

        ScriptedHandler handler;
        bool fail = true;
        // Captures the flag by reference, so changing it later alters the handler already
        // registered.
        handler.before = [&] { return AAX_Result (fail ? AAX_ERROR_NULL_OBJECT : AAX_SUCCESS); };
        effect.Dispatcher().AddPacket ("x", 9, handler.Handler());

        // A failed fill is not reported by the dispatch, unlike a failed post, and it clears the
        // dirty state where a failed post keeps it.
        EXPECT_EQ (effect.GenerateCoefficients(), AAX_SUCCESS);
        EXPECT_TRUE (host.packets.empty());

        fail = false;
        effect.GenerateCoefficients();
        EXPECT_TRUE (host.packets.empty()) << "clean until marked dirty again";

        EXPECT_EQ (effect.Dispatcher().MarkDirty ("x"), AAX_SUCCESS);
        // An unknown identifier is accepted and has no effect: the check below sees just the one
        // value.
        EXPECT_EQ (effect.Dispatcher().MarkDirty ("not registered"), AAX_SUCCESS);
        effect.GenerateCoefficients();
        EXPECT_EQ (host.IntegersPostedTo (9), (std::vector<int32_t> { 42 }));
    }

    TEST_F (DispatcherTest, NoPostAfterUninitializeAndDirtyPacketsWaitForTheNextController)
    {
        ScriptedHandler handler; // needs no parameter, so only the controller could stop a post
        effect.Dispatcher().AddPacket ("x", 9, handler.Handler());
        ASSERT_EQ (effect.Uninitialize(), AAX_SUCCESS);

        // The controller Uninitialize deleted must not be used.
        EXPECT_EQ (effect.GenerateCoefficients(), AAX_SUCCESS);
        EXPECT_TRUE (host.packets.empty());

        // The packet added before Uninitialize is still registered and dirty, so initializing
        // again is enough to get it posted, with no new MarkDirty.
        ASSERT_EQ (effect.Initialize (host.Unknown()), AAX_SUCCESS);
        effect.GenerateCoefficients();
        EXPECT_EQ (host.IntegersPostedTo (9), (std::vector<int32_t> { 42 }));
    }

    TEST_F (DispatcherTest, HandlerMayMarkDirtyOnItsThreadWhileOtherThreadsWait)
    {
        effect.GenerateCoefficients();

        std::atomic<bool> otherThreadDone { false };
        std::thread other;
        // Starts true, so the check at the end can pass only if the handler ran and overwrote it.
        bool otherFinishedDuringHandler = true;

        ScriptedHandler handler;
        handler.before = [&]
        {
            // Re-entry from the dispatching thread does not wait.
            EXPECT_EQ (effect.Dispatcher().MarkDirty ("a"), AAX_SUCCESS);

            // The flag is set after MarkDirty returns, so it stays false while that call waits.
            // The thread is joined after the dispatch; joining it inside the handler would
            // deadlock, as each side would wait for the other.
            other = std::thread ([&] { effect.Dispatcher().MarkDirty ("b"); otherThreadDone = true; });
            // Gives the other thread time to finish if nothing holds it back.
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
            otherFinishedDuringHandler = otherThreadDone;
            return AAX_Result (AAX_SUCCESS);
        };
        effect.Dispatcher().AddPacket ("x", 9, handler.Handler());

        effect.GenerateCoefficients();
        other.join();
        EXPECT_FALSE (otherFinishedDuringHandler) << "another thread waits until the dispatch gives the lock back";
        EXPECT_TRUE (otherThreadDone);
    }

    TEST (ReentrantMutex, OnlyTheScopeThatTookItGivesItBack)
    {
        AAX_CReentrantMutex mutex;
        std::atomic<bool> otherGotIt { false };
        std::thread other;

        {
            const AAX_CReentrantMutex::ScopedLock outer (&mutex);
            {
                // Taken and given back while the outer scope still holds the mutex; releasing it
                // fully here would let the other thread in too early.
                const AAX_CReentrantMutex::ScopedLock inner (&mutex);
            }

            other = std::thread ([&] { const AAX_CReentrantMutex::ScopedLock lock (&mutex); otherGotIt = true; });
            std::this_thread::sleep_for (std::chrono::milliseconds (30));
            EXPECT_FALSE (otherGotIt) << "the inner scope left the mutex held";
        }

        // Joined only after the outer scope has ended, because the thread cannot finish while this
        // one holds the mutex.
        other.join();
        EXPECT_TRUE (otherGotIt);

        const AAX_CReentrantMutex::ScopedLock none (nullptr); // no mutex: nothing to do
    }
}
