// The module's message thread beside the host's threads, under X (Xvfb in the test run):
// instances and editors made and deleted while their timers and async updates run, and the
// orders in which a host meets that thread: it already holds the thread off when an effect goes
// (its GUI drops the last reference), it keeps the thread waiting in one of its own calls while
// it goes on calling the module, and it stops the thread with ACFShutdown while objects live.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EditorHost.h"

namespace
{
    using aaxhost::AutomationRequest;
    using aaxhost::Editor;
    using aaxhost::HostSession;
    using aaxhost::HostWindow;
    using aaxhost::Instance;
    using aaxhost::ViewContainer;
    using aaxhost::WaitFor;
    using Block = std::vector<std::vector<float>>;
    using namespace std::chrono_literals;

    constexpr AAX_CTypeID elck = 0x656C636B;
    constexpr AAX_CTypeID juce = 0x6A756365;

    int LiveObjects() { return HostSession::Get().GetHost().Exports().canUnloadNow (nullptr); }

    /** Where a host's call from another thread waits until the host's own thread lets it go. */
    class Gate
    {
    public:
        /** Called by the waiting thread; gives up after 20 s so that a failing test ends. */
        void Park()
        {
            std::unique_lock<std::mutex> hold (lock);
            parked = true;
            changed.notify_all();
            changed.wait_for (hold, 20s, [this] { return open; });
        }

        bool WaitUntilParked (std::chrono::milliseconds limit)
        {
            std::unique_lock<std::mutex> hold (lock);
            return changed.wait_for (hold, limit, [this] { return parked; });
        }

        void Open()
        {
            const std::lock_guard<std::mutex> hold (lock);
            open = true;
            changed.notify_all();
        }

    private:
        std::mutex lock;
        std::condition_variable changed;
        bool parked = false, open = false;
    };

    class MessageThreadTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! window.Open())
                GTEST_SKIP() << "no X display (the test run provides one through xvfb-run)";
        }

        void TearDown() override
        {
            if (window.Open())
            {
                EXPECT_EQ (view.core.refs, 0) << "a GUI kept references to the host's view container";
                EXPECT_EQ (LiveObjects(), 0);
            }
        }

        static std::unique_ptr<Instance> NewInstance()
        {
            auto instance = std::make_unique<Instance> (HostSession::Get().Effect(), HostSession::Get().Component (2));
            EXPECT_EQ (instance->Initialize(), AAX_SUCCESS);
            return instance;
        }

        /** Initialises the editor and attaches it to the host's window; true once it shows. */
        bool Attach (Editor& editor)
        {
            return editor.Valid() && editor.Initialize() == AAX_SUCCESS && editor->SetViewContainer (&view) == AAX_SUCCESS
                && WaitFor ([&] { return window.Children().size() == 1; });
        }

        /** True once the editor in the host's window paints more than a blank. */
        bool Paints()
        {
            return WaitFor ([&]
            {
                const auto children = window.Children();
                return children.size() == 1 && window.Capture (children.front(), 512, 528).colours > 8;
            });
        }

        HostWindow window;
        ViewContainer view { window.window };
    };

    //==============================================================================
    TEST_F (MessageThreadTest, InstancesAndEditorsComeAndGoWhileTheirMessagesRun)
    {
        // Each processor runs a 16 ms timer and posts its change messages on the module's message
        // thread, while the host makes and drops instances and editors and a scan registers the
        // plug-in again (a temporary processor). Neither JUCE's timers nor its async updaters
        // wait for a callback that is running: a processor deleted beside one is freed under it.
        auto& session = HostSession::Get();
        Block in (2, std::vector<float> (256, 0.25f)), out (2, std::vector<float> (256));

        for (int round = 0; round < 12; ++round)
        {
            Instance instance (session.Effect(), session.Component (2));
            ASSERT_EQ (instance.Initialize(), AAX_SUCCESS);

            // Automation makes the slot dirty: a change message follows on the message thread.
            instance.Effect().UpdateParameterNormalizedValue ("ryxDriveDb", 0.1 + 0.05 * round, AAX_eUpdateSource_Parameter);
            instance.Process (in, out);

            if (round % 3 == 0)
            {
                Editor editor (instance);
                ASSERT_TRUE (Attach (editor)) << "round " << round;
                std::this_thread::sleep_for (std::chrono::milliseconds (4 * round));
                // The editor goes the short way: released with its container still set.
            }

            if (round % 4 == 1)
            {
                aaxhost::RegistrationRecord again;
                EXPECT_EQ (session.GetHost().Register (again), 0);
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (3 * (round % 5)));
        }

        EXPECT_TRUE (WaitFor ([&] { return window.Children().empty(); }));
    }

    TEST_F (MessageThreadTest, AnEffectReleasedBeforeItsEditorGoesWithTheEditor)
    {
        // The host lets go of the instance first. Its GUI still holds the effect, which is then
        // deleted inside the GUI's deletion, by a thread that holds the message thread off already.
        for (bool uninitialize : { true, false })
        {
            auto instance = NewInstance();
            Editor editor (*instance);
            ASSERT_TRUE (Attach (editor));

            instance->Close (uninitialize);
            EXPECT_EQ (LiveObjects(), 2) << "the GUI keeps the effect alive";
            std::this_thread::sleep_for (100ms); // the editor's timers run on

            editor.Release();
            EXPECT_EQ (LiveObjects(), 0) << uninitialize;
            EXPECT_TRUE (WaitFor ([&] { return window.Children().empty(); })) << uninitialize;
        }
    }

    TEST_F (MessageThreadTest, HostCallsAnswerWhileTheMessageThreadWaitsInTheHost)
    {
        if (std::system ("command -v xdotool > /dev/null") != 0)
            GTEST_SKIP() << "needs xdotool (tools/install-deps.sh installs it)";

        auto instance = NewInstance();
        auto& effect = instance->Effect();
        const auto state = instance->SaveChunk (juce), controls = instance->SaveChunk (elck);

        // A host that answers automation on its own thread: the touch that the editor makes on
        // the module's message thread waits in the host until the host's thread lets it go.
        Gate gate;
        const auto hostThread = std::this_thread::get_id();
        instance->HostObject().onRequest = [&] (const AutomationRequest& request)
        {
            if (request.what == "touch" && std::this_thread::get_id() != hostThread)
                gate.Park();
        };

        Editor editor (*instance);
        ASSERT_TRUE (Attach (editor));
        ASSERT_TRUE (Paints());

        // The foot switch: clicked, it touches the bypass parameter from the message thread.
        const auto click = "xdotool mousemove --window " + std::to_string (window.Children().front()) + " 256 368 click 1";
        ASSERT_EQ (std::system (click.c_str()), 0);
        ASSERT_TRUE (gate.WaitUntilParked (5000ms)) << "the click never reached the host";

        // Should the host's thread hang in one of these calls, a watchdog lets the message
        // thread go after 10 s (which also ends the hang) and the test fails.
        std::atomic<bool> answered { false }, rescued { false };
        std::thread watchdog ([&]
        {
            if (! WaitFor ([&] { return answered.load(); }, 10000ms))
            {
                rescued = true;
                gate.Open();
            }
        });

        Block in (2, std::vector<float> (256, 0.25f)), out (2, std::vector<float> (256));
        EXPECT_EQ (effect.UpdateParameterNormalizedValue ("inputGain", 0.6, AAX_eUpdateSource_Parameter), AAX_SUCCESS);
        EXPECT_NEAR (instance->NormalizedValue ("inputGain"), 0.6, 1e-6);
        EXPECT_EQ (effect.SetParameterNormalizedValue ("ryxAmount", 0.3), AAX_SUCCESS);
        EXPECT_FALSE (instance->ParameterText ("ryxDriveDb").empty());
        EXPECT_FALSE (instance->SaveChunk (juce).empty());
        EXPECT_EQ (instance->RestoreChunk (juce, state), AAX_SUCCESS);
        EXPECT_EQ (instance->RestoreChunk (elck, controls), AAX_SUCCESS);
        EXPECT_EQ (instance->Process (in, out), AAX_SUCCESS);
        EXPECT_EQ (editor.ViewSize(), std::make_pair (512, 528));
        EXPECT_EQ (editor->SetControlHighlightInfo ("inputGain", 1, AAX_eHighlightColor_Red), AAX_SUCCESS);
        EXPECT_EQ (editor->SetControlHighlightInfo ("inputGain", 0, AAX_eHighlightColor_Red), AAX_SUCCESS);

        answered = true;
        gate.Open();
        watchdog.join();
        EXPECT_FALSE (rescued) << "a host call waited for the message thread while that thread waited in the host";

        // The click goes on once the host answers: its value request reaches the host.
        EXPECT_TRUE (WaitFor ([&]
        {
            for (const auto& request : instance->HostObject().Requests())
                if (request.what == "set" && request.id == "bypassOn" && request.value > 0.5)
                    return true;

            return false;
        })) << "the foot switch's value never reached the host";

        instance->ConfirmRequests();
        EXPECT_GT (instance->NormalizedValue ("bypassOn"), 0.5);

        EXPECT_EQ (editor->SetViewContainer (nullptr), AAX_SUCCESS);
        EXPECT_EQ (editor->Uninitialize(), AAX_SUCCESS);
    }

    TEST_F (MessageThreadTest, AContainerSetAgainWhileTheEditorIsClicked)
    {
        if (std::system ("command -v xdotool > /dev/null") != 0)
            GTEST_SKIP() << "needs xdotool (tools/install-deps.sh installs it)";

        auto instance = NewInstance();
        Editor editor (*instance);
        ASSERT_TRUE (Attach (editor));
        ASSERT_TRUE (Paints());

        // Clicks on the editor's background: its mouse handling asks the GUI for the host's
        // container on the message thread, while the host sets the container again (a second
        // wrapper around its window replaces the first).
        const auto click = "xdotool mousemove --window " + std::to_string (window.Children().front()) + " 500 520 click 1";
        ViewContainer again { window.window };

        ASSERT_EQ (std::system (click.c_str()), 0);
        std::this_thread::sleep_for (200ms);
        ASSERT_EQ (editor->SetViewContainer (&again), AAX_SUCCESS);
        EXPECT_EQ (view.core.refs, 0) << "the first container was let go";
        ASSERT_EQ (std::system (click.c_str()), 0);

        EXPECT_EQ (window.Children().size(), 1u);
        EXPECT_TRUE (Paints());
        EXPECT_EQ (editor->SetViewContainer (nullptr), AAX_SUCCESS);
        EXPECT_EQ (editor->Uninitialize(), AAX_SUCCESS);
        EXPECT_EQ (again.core.refs, 0);
    }

    TEST_F (MessageThreadTest, ShutdownWithAnEditorOpenThenReleaseAndStartAgain)
    {
        // A host may shut the module down before it lets go of everything. ACFShutdown stops the
        // message thread; what the host releases afterwards is deleted on the host's thread (no
        // one waits for the stopped thread), and a later ACFStartup runs the module as before.
        auto& host = HostSession::Get().GetHost();

        {
            auto instance = NewInstance();
            Editor editor (*instance);
            ASSERT_TRUE (Attach (editor));
            instance->Effect().UpdateParameterNormalizedValue ("ryxDriveDb", 0.9, AAX_eUpdateSource_Parameter);

            EXPECT_EQ (host.Exports().shutdown (nullptr), ACF_OK);

            EXPECT_EQ (editor->SetViewContainer (nullptr), AAX_SUCCESS);
            EXPECT_EQ (editor->Uninitialize(), AAX_SUCCESS);
            editor.Release();
            instance.reset();
            EXPECT_EQ (LiveObjects(), 0);
            EXPECT_TRUE (WaitFor ([&] { return window.Children().empty(); }));
        }

        ASSERT_EQ (host.Exports().startup (host.Unknown()), ACF_OK);

        // Started again, the module dispatches its messages: a new editor paints.
        auto instance = NewInstance();
        Editor editor (*instance);
        ASSERT_TRUE (Attach (editor));
        EXPECT_TRUE (Paints());
        EXPECT_EQ (editor->SetViewContainer (nullptr), AAX_SUCCESS);
        EXPECT_EQ (editor->Uninitialize(), AAX_SUCCESS);
    }
}
