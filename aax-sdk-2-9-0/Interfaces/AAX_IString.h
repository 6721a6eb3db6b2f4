// Host-facing text interface.
#pragma once

#include "AAX.h"

/** A byte string passed between the host and the plug-in (NUL-terminated, no encoding conversion). */
class AAX_IString
{
public:
    virtual ~AAX_IString() = default;

    virtual uint32_t Length() const = 0;
    virtual uint32_t MaxLength() const = 0;
    virtual const char* Get() const = 0;
    virtual void Set (const char* iString) = 0;
    virtual AAX_IString& operator= (const char* iString) = 0;
    virtual AAX_IString& operator= (const AAX_IString& iOther) = 0;
};
