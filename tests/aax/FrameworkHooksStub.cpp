/*
 * Counts framework start, stop and message-thread calls in one shared global; a destructor puts
 * the flag back, so nested or throwing work leaves it as it was.
 */
#include "FrameworkHooksStub.h"

#include <utility>

#include "AAX_FrameworkHooks.h"

FrameworkHooksStub frameworkStub;

void AAX_FrameworkStartup()  { ++frameworkStub.startups; }
void AAX_FrameworkShutdown() { ++frameworkStub.shutdowns; }

void AAX_FrameworkRunMessageThreadWork (const std::function<void()>& work)
{
    ++frameworkStub.messageThreadWorkRuns;

    struct Inside
    {
        Inside() : outer (std::exchange (frameworkStub.insideWork, true)) {}
        ~Inside() { frameworkStub.insideWork = outer; }
        bool outer;
    } inside;

    work();
}
