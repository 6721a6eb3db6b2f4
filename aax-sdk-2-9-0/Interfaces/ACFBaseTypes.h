// Fixed-width types, result codes and interface identifiers of the ACF component model.
#pragma once

#include <cstdint>

typedef int8_t   acfSInt8;
typedef uint8_t  acfUInt8;
typedef int16_t  acfSInt16;
typedef uint16_t acfUInt16;
typedef int32_t  acfSInt32;
typedef uint32_t acfUInt32;
typedef int64_t  acfSInt64;
typedef uint64_t acfUInt64;

/** Result of a component-model call; negative values are failures. */
typedef acfSInt32 ACFRESULT;

/** A 16-byte identifier: one 32-bit word, two 16-bit words and eight bytes. */
struct acfUID
{
    acfUInt32 Data1;
    acfUInt16 Data2;
    acfUInt16 Data3;
    acfUInt8  Data4[8];
};

typedef acfUID acfIID;
typedef acfUID acfCLSID;

/** Identifiers compare field by field, never by raw memory (padding-safe). */
constexpr bool operator== (const acfUID& a, const acfUID& b) noexcept
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;

    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;

    return true;
}

constexpr bool operator!= (const acfUID& a, const acfUID& b) noexcept { return ! (a == b); }

constexpr ACFRESULT ACF_OK            = 0;
constexpr ACFRESULT ACF_E_UNEXPECTED  = static_cast<ACFRESULT> (0x8000FFFFu);
constexpr ACFRESULT ACF_E_NOINTERFACE = static_cast<ACFRESULT> (0x80000004u);
constexpr ACFRESULT ACF_E_POINTER     = static_cast<ACFRESULT> (0x80000005u);

/** Defines an identifier constant. Identifiers are inline constants, so INITACFIDS (which a
    client may define before including this header) needs no separate storage. */
#define DEFINE_ACFUID(type, name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    inline constexpr type name = { l, w1, w2, { b1, b2, b3, b4, b5, b6, b7, b8 } };
