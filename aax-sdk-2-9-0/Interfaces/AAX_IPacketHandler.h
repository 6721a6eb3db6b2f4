// A bound function that fills one packet for a parameter.
#pragma once

#include "AAX.h"

class AAX_CFieldPacket;

class AAX_IPacketHandler
{
public:
    virtual ~AAX_IPacketHandler() = default;

    virtual AAX_IPacketHandler* Clone() const = 0;
    virtual AAX_Result CallHandler (AAX_CParamID inParamID, AAX_CFieldPacket& ioPacket) const = 0;
};
