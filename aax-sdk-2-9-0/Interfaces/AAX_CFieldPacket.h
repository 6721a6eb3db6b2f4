// One packet of an algorithm field: the bytes the data model posts to the host for that field.
#pragma once

#include <vector>

#include "AAX.h"

class AAX_CFieldPacket
{
public:
    /** A new packet is dirty, holds no data and owns 8 zero bytes. */
    explicit AAX_CFieldPacket (AAX_CFieldIndex inID) : mID (inID), mData (8, 0) {}

    AAX_CFieldIndex GetID() const    { return mID; }
    bool IsDirty() const             { return mDirty; }
    void SetDirty (bool inDirty)     { mDirty = inDirty; }
    int32_t GetSize() const          { return mDataSize; }
    const void* GetData() const      { return mData.data(); }

    /** Room for one value of type T; the buffer is resized only when the width changes (new
        bytes zero), and the size becomes sizeof (T). */
    template <typename T>
    T* GetPtr()
    {
        if (mData.size() != sizeof (T))
            mData.resize (sizeof (T), 0);

        mDataSize = static_cast<int32_t> (sizeof (T));
        return reinterpret_cast<T*> (mData.data());
    }

private:
    AAX_CFieldIndex mID;
    bool mDirty = true;
    int32_t mDataSize = 0;
    std::vector<unsigned char> mData;
};
