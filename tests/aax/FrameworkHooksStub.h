// The framework's side of the library as the tests supply it: start and stop are counted, and
// message-thread work runs at once, counted, with `insideWork` set while it runs.
#pragma once

struct FrameworkHooksStub
{
    int startups = 0;
    int shutdowns = 0;
    int messageThreadWorkRuns = 0;
    bool insideWork = false;
};

extern FrameworkHooksStub frameworkStub;
