// The session every test of the AAX test host runs in: a temporary HOME (the plug-in writes its
// preset folders there), the module loaded and started with ACFStartup, the plug-in registered
// once. At the end every object must be gone (ACFCanUnloadNow 0) before ACFShutdown.
#pragma once

#include <string>

#include "AaxHost.h"

namespace aaxhost
{
    class HostSession
    {
    public:
        /** The session of this test process. */
        static HostSession& Get();

        Host& GetHost()                            { return host; }
        const RegistrationRecord& Registration()   { return registration; }
        ACFRESULT RegistrationResult() const       { return registrationResult; }
        /** The module's path (RYX_AAX_MODULE at build time, or the environment's RYX_AAX). */
        static std::string ModulePath();

        /** The registered effect; fails the test when there is none. */
        const EffectRecord& Effect();
        /** The effect's component with this many channels in and out. */
        const ComponentRecord& Component (int channels);

        bool Start (std::string& error);
        void Stop();

        /** Lets the messages waiting for this thread run, as the host's message loop does between
            its calls into the module. On Windows the host's GUI thread (the one that started the
            module) runs JUCE's timers, async updates and window events; elsewhere the module runs
            them on a thread of its own and this does nothing. */
        static void RunWaitingMessages();

    private:
        Host host;
        RegistrationRecord registration;
        ACFRESULT registrationResult = -1;
        bool started = false;
    };
}
