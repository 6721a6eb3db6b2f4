/*
 * Defines the shared counters and the hooks that raise them; view work finishes before its hook
 * returns.
 */
#include "FrameworkHooksStub.h"

#include "AAX_FrameworkHooks.h"

FrameworkHooksStub frameworkStub;

void AAX_FrameworkStartup()  { ++frameworkStub.startups; }
void AAX_FrameworkShutdown() { ++frameworkStub.shutdowns; }

void AAX_FrameworkRunViewWork (const std::function<void()>& work)
{
    ++frameworkStub.viewWorkRuns;
    work();
}
