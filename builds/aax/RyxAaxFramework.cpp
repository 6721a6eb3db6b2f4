// The framework's side of the AAX module. JUCE's AAX wrapper expects the host's GUI thread to run
// JUCE's message loop, as hosts do on macOS and Windows.
//
// On Linux nothing would, so timers, async updates and window events would never be delivered. As
// JUCE's Linux VST3 wrapper does for a host without a run loop, the module runs JUCE's messages on
// a thread of its own from ACFStartup to ACFShutdown, and the host's thread touches the editor's
// components only while it holds that message thread off (JUCE's MessageManagerLock).
//
// On Windows the host's GUI thread runs the message loop: JUCE's own initialiser, made on the
// thread that starts the module, is all the module needs, and view work runs where the host calls.

#if defined (_WIN32)

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <mutex>

#include "AAX_FrameworkHooks.h"

namespace
{
    std::mutex sessionLock;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> session;
}

void AAX_FrameworkStartup()
{
    const std::lock_guard<std::mutex> lock (sessionLock);

    if (session == nullptr)
        session = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
}

void AAX_FrameworkShutdown()
{
    const std::lock_guard<std::mutex> lock (sessionLock);
    session.reset();
}

void AAX_FrameworkRunViewWork (const std::function<void()>& work)
{
    work();
}

#else

// The message thread opens JUCE's X display; JUCE's plug-in wrappers ask for its X headers so.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_plugin_client/detail/juce_LinuxMessageThread.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "AAX_FrameworkHooks.h"

namespace
{
    /** JUCE initialised for the whole session, and the thread that dispatches its messages. */
    class FrameworkSession
    {
    public:
        FrameworkSession() : messageThread (std::make_unique<juce::detail::MessageThread>()) {}

        ~FrameworkSession()
        {
            messageThread.reset();

            // Whatever of JUCE outlives the session (the initialiser below shuts JUCE down when
            // it is the last) is then run from the thread that ends the session.
            if (auto* messageManager = juce::MessageManager::getInstanceWithoutCreating())
                messageManager->setCurrentThreadAsMessageThread();
        }

    private:
        // Declared first, so JUCE is initialised before the thread starts and after it stops.
        juce::ScopedJuceInitialiser_GUI initialiser;
        std::unique_ptr<juce::detail::MessageThread> messageThread;
    };

    std::mutex sessionLock;
    std::unique_ptr<FrameworkSession> session;
    std::atomic<bool> sessionRunning { false };
}

void AAX_FrameworkStartup()
{
    const std::lock_guard<std::mutex> lock (sessionLock);

    if (session == nullptr)
    {
        session = std::make_unique<FrameworkSession>();
        sessionRunning = true;
    }
}

void AAX_FrameworkShutdown()
{
    const std::lock_guard<std::mutex> lock (sessionLock);
    sessionRunning = false;
    session.reset();
}

void AAX_FrameworkRunViewWork (const std::function<void()>& work)
{
    // Without the session the calling thread is JUCE's message thread (JUCE's initialiser made
    // it so), and there is nothing to hold off.
    if (! sessionRunning)
    {
        work();
        return;
    }

    const juce::MessageManagerLock messageManagerLock;
    work();
}

#endif
