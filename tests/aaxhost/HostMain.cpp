/*
 * Loads the module once for the whole GoogleTest run and checks at the end that it left nothing
 * behind. main registers an environment whose SetUp starts the shared session and whose TearDown
 * stops it, so every test sees the same loaded module and the same registration record. Between
 * tests a listener drains the thread's window messages. Start must succeed before tests ask for
 * the effect or a component, since both are read from the record it fills.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "AAX_Enums.h"
#include "HostSession.h"
#include "TemporaryHome.h"

#if defined (_WIN32)
 #include <windows.h>
#endif

namespace aaxhost
{
    HostSession& HostSession::Get()
    {
        static HostSession session;
        return session;
    }

    std::string HostSession::ModulePath()
    {
        if (const char* path = std::getenv ("RYX_AAX"))
            return path;

        return RYX_AAX_MODULE;
    }

    bool HostSession::Start (std::string& error)
    {
        if (! host.Load (ModulePath(), error))
            return false;

        // A failed startup leaves started false, so a later Stop returns at once and never calls
        // shutdown.
        if (const ACFRESULT result = host.Exports().startup (host.Unknown()); result != ACF_OK)
        {
            error = "ACFStartup failed with " + std::to_string (result);
            return false;
        }

        started = true;
        // A registration error doesn't make Start fail; the result is kept for tests to read
        // through RegistrationResult.
        registrationResult = host.Register (registration);
        return true;
    }

    void HostSession::Stop()
    {
        if (! started)
            return;

        EXPECT_EQ (host.Exports().canUnloadNow (nullptr), 0) << "objects of the module are still alive";

        // A session of well-formed calls leaves no trace and no assertion report behind.
        for (const auto& report : host.Traces())
            ADD_FAILURE() << "trace: " << report.text;

        for (const auto& report : host.Asserts())
            ADD_FAILURE() << "assertion report (line " << report.priority << "): " << report.text;

        // Shutdown comes before the reference count is read, so references the module gives back
        // while shutting down aren't reported as kept.
        EXPECT_EQ (host.Exports().shutdown (nullptr), ACF_OK);
        EXPECT_EQ (host.OutstandingReferences(), 0) << "the module kept references to host objects";
        host.Unload();
        started = false;
    }

    const EffectRecord& HostSession::Effect()
    {
        if (registration.effects.empty())
            throw std::runtime_error ("the module registered no effect");

        return registration.effects.front();
    }

    void HostSession::RunWaitingMessages()
    {
       #if defined (_WIN32)
        MSG message;

        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }
       #endif
    }

    const ComponentRecord& HostSession::Component (int channels)
    {
        // Matches on the input stem format's channel count: 2 returns the first component with a
        // two-channel input.
        for (const auto& component : Effect().components)
            if (AAX_STEM_FORMAT_CHANNEL_COUNT (component.Property (AAX_eProperty_InputStemFormat)) == channels)
                return component;

        throw std::runtime_error ("no component for " + std::to_string (channels) + " channels");
    }
}

namespace
{
    /** Between two tests the host's message loop runs. */
    class MessageLoop : public testing::EmptyTestEventListener
    {
        void OnTestEnd (const testing::TestInfo&) override { aaxhost::HostSession::RunWaitingMessages(); }
    };

    class SessionEnvironment : public testing::Environment
    {
    public:
        void SetUp() override
        {
            // Before the module runs: JUCE finds the user's folders through HOME.
            home = std::make_unique<TemporaryHome> ("ryx-aax-home");

            std::string error;
            ASSERT_TRUE (aaxhost::HostSession::Get().Start (error)) << error;
        }

        void TearDown() override
        {
            // Messages still queued run while the module is loaded; the temporary home goes last,
            // after the module has stopped.
            aaxhost::HostSession::RunWaitingMessages();
            aaxhost::HostSession::Get().Stop();
            home.reset();
        }

    private:
        std::unique_ptr<TemporaryHome> home;
    };
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    // GoogleTest takes ownership of the environment and the listener and deletes both.
    testing::AddGlobalTestEnvironment (new SessionEnvironment());
    testing::UnitTest::GetInstance()->listeners().Append (new MessageLoop());
    return RUN_ALL_TESTS();
}
