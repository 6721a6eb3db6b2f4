// The framework's side of the AAX module. JUCE's AAX wrapper expects the host's GUI thread to run
// JUCE's message loop, as hosts do on macOS and Windows.
//
// On Linux nothing would, so timers, async updates and window events would never be delivered. As
// JUCE's Linux VST3 wrapper does for a host without a run loop, the module runs JUCE's messages on
// a thread of its own from ACFStartup to ACFShutdown. The host's threads create, initialise,
// attach, detach and delete JUCE's objects only while they hold that thread off between two
// messages (JUCE's MessageManagerLock): neither JUCE's timers nor its async updaters wait for a
// callback that is running, so deleting a processor while its message is being handled would free
// it under that callback. The calls with which a host answers the message thread (value updates,
// chunks, the view size) take no such hold, so a host may make them while that thread waits in one
// of its own calls; a host that creates or deletes objects meanwhile waits for that thread.
//
// On Windows the host's GUI thread runs the message loop: JUCE's own initialiser, made on the
// thread that starts the module, is all the module needs, and the work runs where the host calls.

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

void AAX_FrameworkRunMessageThreadWork (const std::function<void()>& work)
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

    /** This thread holds the message thread off (JUCE's lock taken a second time on one thread
        leaves its inner mutex locked when it is destroyed). */
    thread_local bool holdsMessageThread = false;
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

void AAX_FrameworkRunMessageThreadWork (const std::function<void()>& work)
{
    // Nothing to hold off: outside the session no thread dispatches JUCE's messages; this thread
    // may hold the message thread off already (work inside work: an effect whose last reference
    // its GUI drops while it is deleted), or be that thread itself.
    if (! sessionRunning || holdsMessageThread || juce::MessageManager::existsAndIsCurrentThread())
    {
        work();
        return;
    }

    const juce::MessageManagerLock messageManagerLock;
    const juce::ScopedValueSetter<bool> holding (holdsMessageThread, true);
    work();
}

#endif
