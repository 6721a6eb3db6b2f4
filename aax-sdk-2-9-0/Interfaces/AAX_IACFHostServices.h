// Host services as the host offers them, versions 1 to 3.
#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// Gives a plug-in the host's tracing and assertion calls over a fixed vtable layout that later
// versions extend at the end.
class AAX_IACFHostServices : public IACFUnknown
{
public:
    virtual AAX_Result Assert (const char* iFile, int32_t iLine, const char* iNote) = 0;   // 3
    virtual AAX_Result Trace (int32_t iPriority, const char* iMessage) = 0;               // 4
};

class AAX_IACFHostServices_V2 : public AAX_IACFHostServices
{
public:
    virtual AAX_Result StackTrace (int32_t iTracePriority, int32_t iStackTracePriority, const char* iMessage) = 0; // 5
};

class AAX_IACFHostServices_V3 : public AAX_IACFHostServices_V2
{
public:
    // A new name with an added flags argument, not a changed Assert, which keeps position 3 for
    // older binaries.
    virtual AAX_Result HandleAssertFailure (const char* iFile, int32_t iLine, const char* iNote, int32_t iFlags) = 0; // 6
};
