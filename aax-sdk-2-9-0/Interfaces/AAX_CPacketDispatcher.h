// Dirty packets per algorithm field, refilled from parameter values and posted to the host.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "AAX.h"
#include "AAX_CFieldPacket.h"
#include "AAX_IPacketHandler.h"

class AAX_IController;
class AAX_IEffectParameters;
class AAX_CReentrantMutex;

class AAX_CPacketDispatcher
{
public:
    AAX_CPacketDispatcher();
    ~AAX_CPacketDispatcher();

    void Initialize (AAX_IController* inPlugIn, AAX_IEffectParameters* inEffectParameters);
    AAX_Result AddPacket (AAX_CParamID paramID, AAX_CFieldIndex portID, const AAX_IPacketHandler& handler);
    /** Registers a packet filled by FillValuePacket (the name JUCE's AAX wrapper uses). */
    AAX_Result RegisterPacket (AAX_CParamID paramID, AAX_CFieldIndex portID, int32_t inPriority = 0);
    AAX_Result MarkDirty (AAX_CParamID paramID);
    AAX_Result DispatchAll();
    AAX_Result FillValuePacket (AAX_CParamID paramID, AAX_CFieldPacket& ioPacket);

private:
    std::map<AAX_CFieldIndex, AAX_CFieldPacket*> mPacketsHolder;
    std::multimap<std::string, std::pair<AAX_CFieldPacket*, AAX_IPacketHandler*>> mPacketsHandlers;
    AAX_IController* mController = nullptr;
    AAX_IEffectParameters* mEffectParameters = nullptr;
    AAX_CReentrantMutex* mLockGuard = nullptr;
};
