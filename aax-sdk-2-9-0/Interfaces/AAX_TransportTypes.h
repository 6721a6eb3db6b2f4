// Transport state the host sends with its transport-state notification.
#pragma once

#include "AAX.h"

enum AAX_ETransportState : int32_t
{
    AAX_eTransportState_Unknown  = 0,
    AAX_eTransportState_Stopped  = 1,
    AAX_eTransportState_Playing  = 2,
    AAX_eTransportState_Paused   = 3
};

struct AAX_TransportStateInfo_V1
{
    AAX_ETransportState mTransportState = AAX_eTransportState_Unknown;
    bool mIsRecording = false;
};
