// Binds a worker object and one of its member functions as a packet handler.
#pragma once

#include "AAX_Errors.h"
#include "AAX_IPacketHandler.h"

// The constructor overload chosen by the member function's signature sets one handler pointer and
// leaves the other null, which is what CallHandler tests. The worker is not owned and must outlive
// this object and its clones.
template <class TWorker>
class AAX_CPacketHandler : public AAX_IPacketHandler
{
public:
    typedef AAX_Result (TWorker::*PacketHandler) (AAX_CFieldPacket& ioPacket);
    typedef AAX_Result (TWorker::*ParamPacketHandler) (AAX_CParamID inParamID, AAX_CFieldPacket& ioPacket);

    AAX_CPacketHandler (TWorker* inWorker, PacketHandler inHandler)      : mWorker (inWorker), mPacketHandler (inHandler) {}
    AAX_CPacketHandler (TWorker* inWorker, ParamPacketHandler inHandler) : mWorker (inWorker), mParamPacketHandler (inHandler) {}

    // The copy shares the same worker pointer and bound function; the caller owns the new object
    // and must delete it.
    AAX_IPacketHandler* Clone() const override { return new AAX_CPacketHandler (*this); }

    /** The identifier-and-packet handler when bound, else the packet-only one, else AAX_ERROR_NULL_OBJECT. */
    AAX_Result CallHandler (AAX_CParamID inParamID, AAX_CFieldPacket& ioPacket) const override
    {
        // A null worker fails both tests and ends in the error return, so no member pointer is
        // called through null.
        if (mWorker != nullptr && mParamPacketHandler != nullptr)
            return (mWorker->*mParamPacketHandler) (inParamID, ioPacket);

        if (mWorker != nullptr && mPacketHandler != nullptr)
            return (mWorker->*mPacketHandler) (ioPacket);

        return AAX_ERROR_NULL_OBJECT;
    }

private:
    TWorker* mWorker = nullptr;
    PacketHandler mPacketHandler = nullptr;
    ParamPacketHandler mParamPacketHandler = nullptr;
};
