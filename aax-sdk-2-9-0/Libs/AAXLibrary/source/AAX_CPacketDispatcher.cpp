#include "AAX_CPacketDispatcher.h"

#include <cstring>
#include <new>

#include "AAX_CPacketHandler.h"
#include "AAX_CReentrantMutex.h"
#include "AAX_Errors.h"
#include "AAX_IController.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IParameter.h"

using ScopedLock = AAX_CReentrantMutex::ScopedLock;

AAX_CPacketDispatcher::AAX_CPacketDispatcher()
    : mLockGuard (new (std::nothrow) AAX_CReentrantMutex()) // without one the dispatcher runs unlocked
{
}

AAX_CPacketDispatcher::~AAX_CPacketDispatcher()
{
    {
        const ScopedLock lock (mLockGuard);

        for (auto& [paramID, registration] : mPacketsHandlers)
            delete registration.second;

        for (auto& [fieldIndex, packet] : mPacketsHolder)
            delete packet;
    }

    delete mLockGuard;
}

void AAX_CPacketDispatcher::Initialize (AAX_IController* inController, AAX_IEffectParameters* inEffectParameters)
{
    const ScopedLock lock (mLockGuard);
    mController = inController;
    mEffectParameters = inEffectParameters;
}

AAX_Result AAX_CPacketDispatcher::AddPacket (AAX_CParamID paramID, AAX_CFieldIndex portID, const AAX_IPacketHandler& handler)
{
    const ScopedLock lock (mLockGuard);

    auto& packet = mPacketsHolder[portID];

    if (packet == nullptr)
        packet = new AAX_CFieldPacket (portID);

    mPacketsHandlers.emplace (std::string (paramID != nullptr ? paramID : ""), std::make_pair (packet, handler.Clone()));
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket (AAX_CParamID paramID, AAX_CFieldIndex portID, int32_t)
{
    return AddPacket (paramID, portID, AAX_CPacketHandler<AAX_CPacketDispatcher> (this, &AAX_CPacketDispatcher::FillValuePacket));
}

AAX_Result AAX_CPacketDispatcher::MarkDirty (AAX_CParamID paramID)
{
    const ScopedLock lock (mLockGuard);

    if (paramID == nullptr)
        return AAX_SUCCESS;

    const auto range = mPacketsHandlers.equal_range (paramID);

    for (auto it = range.first; it != range.second; ++it)
        it->second.first->SetDirty (true);

    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::DispatchAll()
{
    const ScopedLock lock (mLockGuard);

    // After Uninitialize there is no controller to post through; the packets stay dirty for
    // the next one.
    if (mController == nullptr)
        return AAX_SUCCESS;

    AAX_Result result = AAX_SUCCESS;

    for (auto it = mPacketsHandlers.begin(); it != mPacketsHandlers.end(); ++it)
    {
        auto* packet = it->second.first;

        if (! packet->IsDirty())
            continue;

        // A packet shared by several identifiers is filled and posted once per dispatch, by the
        // first of them; a failed post leaves it dirty, so the later ones must not retry it now.
        bool handledEarlier = false;

        for (auto earlier = mPacketsHandlers.begin(); earlier != it && ! handledEarlier; ++earlier)
            handledEarlier = earlier->second.first == packet;

        if (handledEarlier)
            continue;

        if (it->second.second->CallHandler (it->first.c_str(), *packet) != AAX_SUCCESS)
        {
            packet->SetDirty (false); // nothing to post until the parameter changes again
            continue;
        }

        const AAX_Result posted = mController->PostPacket (packet->GetID(), packet->GetData(),
                                                           static_cast<uint32_t> (packet->GetSize()));

        if (posted == AAX_SUCCESS)
            packet->SetDirty (false);
        else if (result == AAX_SUCCESS)
            result = posted; // kept dirty, so the next dispatch posts it again
    }

    return result;
}

AAX_Result AAX_CPacketDispatcher::FillValuePacket (AAX_CParamID paramID, AAX_CFieldPacket& ioPacket)
{
    const ScopedLock lock (mLockGuard);

    AAX_IParameter* parameter = nullptr;

    if (mEffectParameters == nullptr
        || mEffectParameters->GetParameter (paramID, &parameter) != AAX_SUCCESS
        || parameter == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    bool boolValue = false;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    double doubleValue = 0.0;

    if (parameter->GetValueAsBool (&boolValue))
    {
        *ioPacket.GetPtr<int32_t>() = boolValue ? 1 : 0;
    }
    else if (parameter->GetValueAsFloat (&floatValue))
    {
        // The algorithm reads the master bypass as a 32-bit integer switch; posting the float's
        // bit pattern there would bypass for any value other than 0.
        if (std::strcmp (paramID, cDefaultMasterBypassID) == 0)
            *ioPacket.GetPtr<int32_t>() = floatValue >= 0.5f ? 1 : 0;
        else
            *ioPacket.GetPtr<float>() = floatValue;
    }
    else if (parameter->GetValueAsInt32 (&intValue))
    {
        *ioPacket.GetPtr<int32_t>() = intValue;
    }
    else if (parameter->GetValueAsDouble (&doubleValue))
    {
        *ioPacket.GetPtr<double>() = doubleValue;
    }
    else
    {
        return AAX_ERROR_NULL_OBJECT;
    }

    return AAX_SUCCESS;
}
