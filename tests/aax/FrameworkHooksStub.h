// The framework's side of the library as the tests supply it: start and stop are counted, and
// view work runs at once and is counted.
#pragma once

struct FrameworkHooksStub
{
    int startups = 0;
    int shutdowns = 0;
    int viewWorkRuns = 0;
};

extern FrameworkHooksStub frameworkStub;
