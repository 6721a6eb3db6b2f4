// Dirty packets per algorithm field, refilled from parameter values and posted to the host.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "AAX.h"
#include "AAX_CFieldPacket.h"
#include "AAX_IPacketHandler.h"

class AAX_IController;
class AAX_IEffectParameters;
class AAX_CReentrantMutex;

/** Every operation runs under the dispatcher's re-entrant mutex, so parameter updates, packet
    registration and dispatches may come from different host threads. */
class AAX_CPacketDispatcher
{
public:
    AAX_CPacketDispatcher();
    ~AAX_CPacketDispatcher();
    AAX_CPacketDispatcher (const AAX_CPacketDispatcher&) = delete;
    AAX_CPacketDispatcher& operator= (const AAX_CPacketDispatcher&) = delete;

    /** The controller packets are posted through (not owned; null posts nothing) and the
        effect whose parameters fill them. */
    void Initialize (AAX_IController* inController, AAX_IEffectParameters* inEffectParameters);
    /** Registers the identifier on the field's packet (created dirty when new) with a copy of
        the handler. */
    AAX_Result AddPacket (AAX_CParamID paramID, AAX_CFieldIndex portID, const AAX_IPacketHandler& handler);
    /** Registers a packet filled by FillValuePacket (the name JUCE's AAX wrapper uses). */
    AAX_Result RegisterPacket (AAX_CParamID paramID, AAX_CFieldIndex portID, int32_t inPriority = 0);
    /** Marks the packets registered for the identifier dirty. */
    AAX_Result MarkDirty (AAX_CParamID paramID);
    /** Fills and posts each dirty packet once; returns the first failed post's result, or 0. */
    AAX_Result DispatchAll();
    /** Fills the packet from the parameter's current value (the default handler). */
    AAX_Result FillValuePacket (AAX_CParamID paramID, AAX_CFieldPacket& ioPacket);

private:
    std::map<AAX_CFieldIndex, AAX_CFieldPacket*> mPacketsHolder;
    std::multimap<std::string, std::pair<AAX_CFieldPacket*, AAX_IPacketHandler*>> mPacketsHandlers;
    AAX_IController* mController = nullptr;
    AAX_IEffectParameters* mEffectParameters = nullptr;
    AAX_CReentrantMutex* mLockGuard = nullptr;
};
