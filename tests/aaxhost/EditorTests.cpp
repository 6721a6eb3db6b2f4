// The editor through the module, under X (Xvfb in the test run) or on Windows' windows: the host
// creates the GUI object, initialises it with the instance's host object, hands it a window of its
// own as the view container, and later clears the container, uninitialises and releases it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "EditorHost.h"

namespace
{
    using aaxhost::Editor;
    using aaxhost::HostSession;
    using aaxhost::HostWindow;
    using aaxhost::Instance;
    using aaxhost::ViewContainer;
    using aaxhost::WaitFor;
    using namespace std::chrono_literals;

    // Fixture with a host window, a view container around it and a fresh stereo instance. An
    // Editor is a local of the test body, so it is released before TearDown closes the instance
    // and counts the references to the container.
    class EditorTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! window.Open())
                GTEST_SKIP() << "no X display (the test run provides one through xvfb-run)";

            instance = std::make_unique<Instance> (HostSession::Get().Effect(), HostSession::Get().Component (2));
            ASSERT_EQ (instance->Initialize(), AAX_SUCCESS);
        }

        // This runs after a skipped test too: instance is then null, which reset() accepts, and
        // the reference check is left out.
        void TearDown() override
        {
            instance.reset();

            if (window.Open())
            {
                EXPECT_EQ (view.core.refs, 0) << "the GUI kept references to the host's view container";
            }
        }

        // The order of these members matters: view is built from window.window, so window must
        // come first. Destruction runs the other way round, so the container goes before the X
        // window it names.
        HostWindow window;
        ViewContainer view { window.window };
        std::unique_ptr<Instance> instance;
    };

    TEST_F (EditorTest, AttachesToTheHostWindowAtItsOwnSizeAndPaints)
    {
        Editor editor (*instance);
        ASSERT_TRUE (editor.Valid());
        ASSERT_EQ (editor.Initialize(), AAX_SUCCESS);
        ASSERT_EQ (editor->SetViewContainer (&view), AAX_SUCCESS);

        // The host window holds the plug-in's fixed-size editor at the size the view reports.
        const auto [width, height] = editor.ViewSize();
        EXPECT_EQ (width, 512);
        EXPECT_EQ (height, 528);

        ASSERT_TRUE (WaitFor ([&] { return window.Children().size() == 1; })) << "no editor window in the host's window";
        const auto child = window.Children().front();
        int childWidth = 0, childHeight = 0;
        ASSERT_TRUE (window.Geometry (child, childWidth, childHeight));
        EXPECT_EQ (childWidth, width);
        EXPECT_EQ (childHeight, height);

        aaxhost::Picture first;
        EXPECT_TRUE (WaitFor ([&] { return (first = window.Capture (child, width, height)).colours > 8; })) << "the editor window stays blank";

        // The editor follows the host's automation: its timers and repaints run on the module's
        // message thread (nothing would deliver them without it), on Windows on the host's.
        instance->Effect().UpdateParameterNormalizedValue ("inputGain", 1.0, AAX_eUpdateSource_Parameter);
        EXPECT_TRUE (WaitFor ([&] { return window.Capture (child, width, height).checksum != first.checksum; }))
            << "the editor did not redraw after the input gain changed";

        if (const char* snapshot = std::getenv ("RYX_AAX_EDITOR_SNAPSHOT"))
            window.Capture (child, width, height, snapshot);

        ASSERT_EQ (editor->SetViewContainer (nullptr), AAX_SUCCESS);
        EXPECT_TRUE (WaitFor ([&] { return window.Children().empty(); })) << "the editor window stayed after detaching";
        EXPECT_EQ (view.core.refs, 0);

        EXPECT_EQ (editor->Uninitialize(), AAX_SUCCESS);
    }

    TEST_F (EditorTest, OpensAndClosesWhileAudioRuns)
    {
        // Both flags are shared between the audio thread and the test's thread, hence atomic.
        // finite only ever goes from true to false, so one bad sample in any block is remembered.
        std::atomic<bool> stop { false }, finite { true };

        // The host's audio thread: blocks through the algorithm callback all along.
        std::thread audio ([&]
        {
            // The input is a constant 0.25 on two channels in blocks of 256 samples; the buffers
            // are reused for each block.
            std::vector<std::vector<float>> in (2, std::vector<float> (256, 0.25f)), out (2, std::vector<float> (256));

            while (! stop)
            {
                instance->Process (in, out);

                for (float sample : out[0])
                    if (! std::isfinite (sample))
                        finite = false;
            }
        });

        // The same container and instance serve all three rounds, while the Editor is new each
        // time and released at the end of the loop body.
        for (int round = 0; round < 3; ++round)
        {
            Editor editor (*instance);
            ASSERT_TRUE (editor.Valid());
            ASSERT_EQ (editor.Initialize(), AAX_SUCCESS);
            ASSERT_EQ (editor->SetViewContainer (&view), AAX_SUCCESS);
            // Exactly one child is asked for, so from the second round on this also waits until
            // the window of the round before is gone.
            EXPECT_TRUE (WaitFor ([&] { return window.Children().size() == 1; })) << "round " << round;
            // Leaves the open editor some time to run alongside the audio before it is closed.
            std::this_thread::sleep_for (100ms);

            // One round goes the short way: the host releases the GUI without clearing or
            // uninitialising it first.
            if (round < 2)
            {
                EXPECT_EQ (editor->SetViewContainer (nullptr), AAX_SUCCESS);
                EXPECT_EQ (editor->Uninitialize(), AAX_SUCCESS);
            }
        }

        stop = true;
        // The thread uses the instance and the local buffers and flags, so it has to end before
        // the test returns and TearDown closes the instance.
        audio.join();
        EXPECT_TRUE (finite);
        // The last round did not clear its container, so this shows that releasing the GUI alone
        // also takes its window away.
        EXPECT_TRUE (WaitFor ([&] { return window.Children().empty(); }));
    }
}
