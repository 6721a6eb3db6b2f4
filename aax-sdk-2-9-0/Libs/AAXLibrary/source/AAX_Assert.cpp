/*
 * Sends trace text and assertion reports to the host through the shared gHostServices pointer, and
 * succeeds quietly while that pointer is null.
 */
#include "AAX_Assert.h"

#include <cstdarg>
#include <cstdio>

#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_VHostServices.h"

AAX_Result AAX_HostTrace (int32_t priority, const char* format, ...)
{
    // Checked before any formatting, so a trace without a host costs no work.
    if (gHostServices == nullptr)
        return AAX_SUCCESS;

    char buffer[512];

    va_list args;
    va_start (args, format);
    // vsnprintf truncates to 511 characters plus the NUL and reports errors as a negative count.
    const int written = std::vsnprintf (buffer, sizeof (buffer), format, args);
    // Ends the argument list before the error test, so both return paths have released it.
    va_end (args);

    if (written < 0)
        return AAX_ERROR_TRACE_FORMAT_FAILED;

    return gHostServices->Trace (priority, buffer);
}

AAX_Result AAX_HostAssert (const char* file, int32_t line, const char* condition)
{
    if (gHostServices == nullptr)
        return AAX_SUCCESS;

    return gHostServices->HandleAssertFailure (file, line, condition, AAX_eAssertFlags_Log);
}
