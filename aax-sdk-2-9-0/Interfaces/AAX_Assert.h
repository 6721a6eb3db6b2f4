// Trace and assertion reports sent to the host's services.
#pragma once

#include "AAX.h"

/** Formats printf-style into at most 511 characters and sends it to the host's trace.
    Returns 0 without host services, AAX_ERROR_TRACE_FORMAT_FAILED (-20051) when formatting fails,
    else the host's result. */
AAX_Result AAX_HostTrace (int32_t priority, const char* format, ...)
#if defined (__GNUC__)
    __attribute__ ((format (printf, 2, 3)))
#endif
    ;

/** Reports a failed condition to the host's services (0 without host services). Never stops the caller. */
AAX_Result AAX_HostAssert (const char* file, int32_t line, const char* condition);

/** Reports cond when it is false; execution continues either way. */
#define AAX_ASSERT(cond) \
    do { if (! (cond)) AAX_HostAssert (__FILE__, __LINE__, #cond); } while (false)

#define AAX_TRACE(priority, ...) AAX_HostTrace ((priority), __VA_ARGS__)
