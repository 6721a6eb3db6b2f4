/*
 * Lays out a chunk record backwards from the end of readable memory. The constructor maps whole
 * pages, closes the last one, and places header and data so that the final byte sits right before
 * it. The helpers give both platforms the same page size, map, protect and unmap steps. The
 * destructor has to take the same branch as the constructor, since the two kinds of memory are
 * freed differently.
 */
#include "GuardedChunk.h"

#if defined (_WIN32)
 #include <windows.h>
#else
 #include <sys/mman.h>
 #include <unistd.h>
#endif

#include <cstring>
#include <stdexcept>

// The chunk's data follows its header directly (offset 56).
static_assert (sizeof (AAX_SPlugInChunkHeader) == 56);

namespace
{
#if defined (_WIN32)
size_t PageSize()
{
    SYSTEM_INFO info {};
    GetSystemInfo (&info);
    return info.dwPageSize;
}

unsigned char* MapReadWrite (size_t size)
{
    if (void* mapped = VirtualAlloc (nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
        return static_cast<unsigned char*> (mapped);

    throw std::runtime_error ("VirtualAlloc failed");
}

void ProtectFromAccess (unsigned char* page, size_t size)
{
    DWORD previous = 0;
    VirtualProtect (page, size, PAGE_NOACCESS, &previous);
}

// MEM_RELEASE demands a size of 0 and the address VirtualAlloc returned.
void Unmap (unsigned char* mapped, size_t) { VirtualFree (mapped, 0, MEM_RELEASE); }
#else
size_t PageSize() { return static_cast<size_t> (sysconf (_SC_PAGESIZE)); }

unsigned char* MapReadWrite (size_t size)
{
    void* mapped = mmap (nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);

    if (mapped == MAP_FAILED)
        throw std::runtime_error ("mmap failed");

    return static_cast<unsigned char*> (mapped);
}

void ProtectFromAccess (unsigned char* page, size_t size) { mprotect (page, size, PROT_NONE); }
void Unmap (unsigned char* mapped, size_t size) { munmap (mapped, size); }
#endif
}

GuardedChunk::GuardedChunk (const std::vector<unsigned char>& data, std::optional<int32_t> declaredSize, AAX_CTypeID chunkID)
{
    const size_t total = sizeof (AAX_SPlugInChunkHeader) + data.size();

   #if defined (__SANITIZE_ADDRESS__)
    memory = new unsigned char[total];
    record = memory;
   #else
    // The data's end meets the guard page, so the record may start off its natural 4-byte
    // alignment; x86-64 reads such fields all the same.
    pageSize = PageSize();
    // Rounds up to whole pages and adds one for the guard. With 4096-byte pages and 100 data
    // bytes, total is 156, two pages (8192) are mapped and the record starts at offset 3940.
    mappedSize = ((total + pageSize - 1) / pageSize + 1) * pageSize;
    memory = MapReadWrite (mappedSize);
    ProtectFromAccess (memory + mappedSize - pageSize, pageSize);
    record = memory + mappedSize - pageSize - total;
   #endif

    AAX_SPlugInChunkHeader header {};
    // The declared size goes only into the header; the mapping and the copy follow the real data
    // size.
    header.fSize = declaredSize.value_or (static_cast<int32_t> (data.size()));
    header.fVersion = 1;
    header.fChunkID = chunkID;
    std::memcpy (record, &header, sizeof (header));

    // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
    if (! data.empty())
        std::memcpy (record + sizeof (AAX_SPlugInChunkHeader), data.data(), data.size());
}

GuardedChunk::~GuardedChunk()
{
   #if defined (__SANITIZE_ADDRESS__)
    delete[] memory;
   #else
    Unmap (memory, mappedSize);
   #endif
}
