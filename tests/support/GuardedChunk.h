// A chunk record whose data ends exactly where readable memory ends, so a reader that looks at
// one byte past the declared data size faults at once (without a sanitizer: a guard page behind
// the data, mapped the Linux or the Windows way; under AddressSanitizer: an allocation of exactly
// that size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "AAX.h"

class GuardedChunk
{
public:
    /** A record with the given data; its declared size is the data's size unless told otherwise
        (a negative or smaller size still exposes only the bytes given). */
    explicit GuardedChunk (const std::vector<unsigned char>& data, std::optional<int32_t> declaredSize = std::nullopt,
                           AAX_CTypeID chunkID = 0x656C636B);
    ~GuardedChunk();

    GuardedChunk (const GuardedChunk&) = delete;
    GuardedChunk& operator= (const GuardedChunk&) = delete;

    const AAX_SPlugInChunk* get() const { return reinterpret_cast<const AAX_SPlugInChunk*> (record); }

private:
    unsigned char* memory = nullptr;
    unsigned char* record = nullptr;
    size_t pageSize = 0, mappedSize = 0;
};
