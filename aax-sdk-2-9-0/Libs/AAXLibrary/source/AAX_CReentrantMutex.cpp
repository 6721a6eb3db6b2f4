/*
 * Lets a thread lock again what it already holds, by storing its identifier beside the mutex. No
 * depth is counted: the owner's first Unlock frees the mutex, so only a caller whose Lock answered
 * true may unlock.
 */
#include "AAX_CReentrantMutex.h"

#if defined (_WIN32)
 #include <windows.h>
#else
 #include <unistd.h>
#endif

bool AAX_CReentrantMutex::Lock()
{
    const uint32_t self = CurrentThreadID();

    if (mOwner.load (std::memory_order_acquire) == self)
        return false;

    mMutex.lock();
    mOwner.store (self, std::memory_order_release);
    return true;
}

void AAX_CReentrantMutex::Unlock()
{
    if (mOwner.load (std::memory_order_acquire) != CurrentThreadID())
        return;

    // Cleared while the mutex is still held; done afterwards, it could erase the next owner's
    // identifier.
    mOwner.store (0, std::memory_order_release);
    mMutex.unlock();
}

uint32_t AAX_CReentrantMutex::CurrentThreadID()
{
    // Kernel thread identifiers are never 0, so 0 stays free for "no owner".
   #if defined (_WIN32)
    return static_cast<uint32_t> (GetCurrentThreadId());
   #else
    return static_cast<uint32_t> (gettid());
   #endif
}
