// The plug-in library is built without modal loops (JUCE_MODAL_LOOPS_PERMITTED=0), as it ships.
// The tests are compiled with them on and supply the one modal call they use, runDispatchLoopUntil,
// on top of JUCE's own dispatch step.
#include <juce_events/juce_events.h>

namespace juce::detail
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace juce
{
bool MessageManager::runDispatchLoopUntil (int millisecondsToRunFor)
{
    jassert (isThisTheMessageThread());
    const auto endTime = Time::currentTimeMillis() + millisecondsToRunFor;

    while (! hasStopMessageBeenSent())
    {
        if (! detail::dispatchNextMessageOnSystemQueue (millisecondsToRunFor >= 0))
            Thread::sleep (1);

        if (millisecondsToRunFor >= 0 && Time::currentTimeMillis() >= endTime)
            break;
    }

    return ! hasStopMessageBeenSent();
}
}
