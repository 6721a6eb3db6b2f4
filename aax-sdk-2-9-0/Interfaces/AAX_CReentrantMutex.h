// A mutex that the thread holding it may take again without waiting.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

class AAX_CReentrantMutex
{
public:
    AAX_CReentrantMutex() = default;
    AAX_CReentrantMutex (const AAX_CReentrantMutex&) = delete;
    AAX_CReentrantMutex& operator= (const AAX_CReentrantMutex&) = delete;

    /** Waits for the mutex unless the calling thread holds it already. True when this call took
        it (and so must give it back), false when the thread already held it. */
    bool Lock();
    /** Gives the mutex back when the calling thread holds it. */
    void Unlock();

    /** The calling thread's identifier; never 0. */
    static uint32_t CurrentThreadID();

    /** Holds a mutex for a scope; a null mutex makes it do nothing. Only the scope that took the
        mutex gives it back, so an inner scope on the same thread leaves it held. */
    class ScopedLock
    {
    public:
        explicit ScopedLock (AAX_CReentrantMutex* mutex)
            : mMutex (mutex), mTookLock (mutex != nullptr && mutex->Lock()) {}

        ~ScopedLock()
        {
            if (mTookLock)
                mMutex->Unlock();
        }

        ScopedLock (const ScopedLock&) = delete;
        ScopedLock& operator= (const ScopedLock&) = delete;

    private:
        AAX_CReentrantMutex* mMutex;
        bool mTookLock;
    };

private:
    // Read by every thread that asks whether it is the owner, so atomic.
    std::atomic<uint32_t> mOwner { 0 };
    std::mutex mMutex;
};
