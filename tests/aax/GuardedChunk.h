// A chunk record whose data ends exactly where readable memory ends, so a reader that looks at
// one byte past the declared data size faults at once (without a sanitizer: a guard page behind
// the data, mapped the Linux or the Windows way; under AddressSanitizer: an allocation of exactly
// that size).
#pragma once

#if defined (_WIN32)
 #include <windows.h>
#else
 #include <sys/mman.h>
 #include <unistd.h>
#endif

#include <cstddef>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "AAX.h"

// The chunk's data follows its header directly (offset 56).
static_assert (sizeof (AAX_SPlugInChunkHeader) == 56);

class GuardedChunk
{
public:
    /** A record with the given data; its declared size is the data's size unless told otherwise
        (a negative or smaller size still exposes only the bytes given). */
    explicit GuardedChunk (const std::vector<unsigned char>& data, std::optional<int32_t> declaredSize = std::nullopt,
                           AAX_CTypeID chunkID = 0x656C636B)
    {
        const size_t total = sizeof (AAX_SPlugInChunkHeader) + data.size();

       #if defined (__SANITIZE_ADDRESS__)
        memory = new unsigned char[total];
        record = memory;
       #else
        // The data's end meets the guard page, so the record may start off its natural 4-byte
        // alignment; x86-64 reads such fields all the same.
        pageSize = PageSize();
        mappedSize = ((total + pageSize - 1) / pageSize + 1) * pageSize;
        memory = MapReadWrite (mappedSize);
        ProtectFromAccess (memory + mappedSize - pageSize, pageSize);
        record = memory + mappedSize - pageSize - total;
       #endif

        AAX_SPlugInChunkHeader header {};
        header.fSize = declaredSize.value_or (static_cast<int32_t> (data.size()));
        header.fVersion = 1;
        header.fChunkID = chunkID;
        std::memcpy (record, &header, sizeof (header));

        if (! data.empty())
            std::memcpy (record + sizeof (AAX_SPlugInChunkHeader), data.data(), data.size());
    }

    ~GuardedChunk()
    {
       #if defined (__SANITIZE_ADDRESS__)
        delete[] memory;
       #else
        Unmap (memory, mappedSize);
       #endif
    }

    GuardedChunk (const GuardedChunk&) = delete;
    GuardedChunk& operator= (const GuardedChunk&) = delete;

    const AAX_SPlugInChunk* get() const { return reinterpret_cast<const AAX_SPlugInChunk*> (record); }

private:
   #if defined (_WIN32)
    static size_t PageSize()
    {
        SYSTEM_INFO info {};
        GetSystemInfo (&info);
        return info.dwPageSize;
    }

    static unsigned char* MapReadWrite (size_t size)
    {
        if (void* mapped = VirtualAlloc (nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
            return static_cast<unsigned char*> (mapped);

        throw std::runtime_error ("VirtualAlloc failed");
    }

    static void ProtectFromAccess (unsigned char* page, size_t size)
    {
        DWORD previous = 0;
        VirtualProtect (page, size, PAGE_NOACCESS, &previous);
    }

    static void Unmap (unsigned char* mapped, size_t) { VirtualFree (mapped, 0, MEM_RELEASE); }
   #else
    static size_t PageSize() { return static_cast<size_t> (sysconf (_SC_PAGESIZE)); }

    static unsigned char* MapReadWrite (size_t size)
    {
        void* mapped = mmap (nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);

        if (mapped == MAP_FAILED)
            throw std::runtime_error ("mmap failed");

        return static_cast<unsigned char*> (mapped);
    }

    static void ProtectFromAccess (unsigned char* page, size_t size) { mprotect (page, size, PROT_NONE); }
    static void Unmap (unsigned char* mapped, size_t size) { munmap (mapped, size); }
   #endif

    unsigned char* memory = nullptr;
    unsigned char* record = nullptr;
    size_t pageSize = 0, mappedSize = 0;
};
