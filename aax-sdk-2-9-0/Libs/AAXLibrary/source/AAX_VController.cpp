/*
 * Presents one controller object to the plug-in, whichever controller interface versions the host
 * implements. Construction asks the host object for versions 1 to 7 and for a component factory,
 * and the wrapper holds what it gets until destruction. The simple calls pass their arguments
 * straight to the one version they need. If that version is absent they answer
 * AAX_ERROR_NULL_OBJECT for version 1 and AAX_ERROR_UNIMPLEMENTED for later ones. Page tables take
 * a longer path: MakePageTable has the factory create a host table, version 6 or 7 fills it, and a
 * new AAX_VPageTable around it goes to the caller.
 */
#include "AAX_VController.h"

#include "AAX_Errors.h"
#include "AAX_VPageTable.h"
#include "AAX_VUtils.h"

// Each version is queried on its own and kept in its own pointer, so a host that stops at version
// 3 still serves every call that needs versions 1 to 3. Every method therefore has to test the
// pointer it uses; a valid mIController says nothing about the later ones.
AAX_VController::AAX_VController (IACFUnknown* pUnknown)
{
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXControllerV1, mIController);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXControllerV2, mIControllerV2);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXControllerV3, mIControllerV3);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXControllerV4, mIControllerV4);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXControllerV5, mIControllerV5);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXControllerV6, mIControllerV6);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXControllerV7, mIControllerV7);

    // The factory is optional: without it there are just no page tables.
    try
    {
        mComponentFactory = AAX_VUtils::QueryFactory (pUnknown);
    }
    catch (ACFRESULT)
    {
        // An exception leaving the constructor would mean that the destructor never runs, and the
        // interfaces queried above would not be released. Catching it here keeps the object
        // usable, with MakePageTable answering null.
        mComponentFactory = nullptr;
    }
}

// Gives back the reference behind each pointer the constructor filled, the factory's included. A
// new version added to the constructor needs its matching release here.
AAX_VController::~AAX_VController()
{
    AAX_VUtils::ReleaseVersion (mIControllerV7);
    AAX_VUtils::ReleaseVersion (mIControllerV6);
    AAX_VUtils::ReleaseVersion (mIControllerV5);
    AAX_VUtils::ReleaseVersion (mIControllerV4);
    AAX_VUtils::ReleaseVersion (mIControllerV3);
    AAX_VUtils::ReleaseVersion (mIControllerV2);
    AAX_VUtils::ReleaseVersion (mIController);
    AAX_VUtils::ReleaseVersion (mComponentFactory);
}

// AAX_V_FORWARD takes the interface pointer, the answer to give when that pointer is null, and the
// call to make. The output argument is used only inside the host call, so without the interface it
// keeps whatever the caller had in it and the result must be checked first.
AAX_Result AAX_VController::GetEffectID (AAX_IString* outEffectID) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetEffectID (outEffectID)); }
AAX_Result AAX_VController::GetSampleRate (AAX_CSampleRate* outSampleRate) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetSampleRate (outSampleRate)); }
AAX_Result AAX_VController::GetInputStemFormat (AAX_EStemFormat* outStemFormat) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetInputStemFormat (outStemFormat)); }
AAX_Result AAX_VController::GetOutputStemFormat (AAX_EStemFormat* outStemFormat) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetOutputStemFormat (outStemFormat)); }
AAX_Result AAX_VController::GetSignalLatency (int32_t* outSamples) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetSignalLatency (outSamples)); }
AAX_Result AAX_VController::GetCycleCount (AAX_EProperty inWhichCycleCount, AAX_CPropertyValue* outValue) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetCycleCount (inWhichCycleCount, outValue)); }
AAX_Result AAX_VController::GetTODLocation (AAX_CTimeOfDay* outTODLocation) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetTODLocation (outTODLocation)); }
AAX_Result AAX_VController::SetSignalLatency (int32_t inNumSamples)
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, SetSignalLatency (inNumSamples)); }
// The two arrays are parallel: inNumValues is the one length given for both, and it goes to the
// host unchecked.
AAX_Result AAX_VController::SetCycleCount (AAX_EProperty* inWhichCycleCounts, AAX_CPropertyValue* inValues, int32_t inNumValues)
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, SetCycleCount (inWhichCycleCounts, inValues, inNumValues)); }
AAX_Result AAX_VController::PostPacket (AAX_CFieldIndex inFieldIndex, const void* inPayloadP, uint32_t inPayloadSize)
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, PostPacket (inFieldIndex, inPayloadP, inPayloadSize)); }
// The host interface has just the form with data, so this overload supplies a null pointer and a
// size of 0. It goes to the host directly and not through the other overload, so a change to one
// does not reach the other.
AAX_Result AAX_VController::SendNotification (AAX_CTypeID inNotificationType)
{ AAX_V_FORWARD (mIControllerV2, AAX_ERROR_UNIMPLEMENTED, SendNotification (inNotificationType, nullptr, 0)); }
AAX_Result AAX_VController::SendNotification (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize)
{ AAX_V_FORWARD (mIControllerV2, AAX_ERROR_UNIMPLEMENTED, SendNotification (inNotificationType, inNotificationData, inNotificationDataSize)); }
AAX_Result AAX_VController::GetCurrentMeterValue (AAX_CTypeID inMeterID, float* outMeterValue) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetCurrentMeterValue (inMeterID, outMeterValue)); }
AAX_Result AAX_VController::GetMeterPeakValue (AAX_CTypeID inMeterID, float* outMeterPeakValue) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetMeterPeakValue (inMeterID, outMeterPeakValue)); }
AAX_Result AAX_VController::ClearMeterPeakValue (AAX_CTypeID inMeterID) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, ClearMeterPeakValue (inMeterID)); }
AAX_Result AAX_VController::GetMeterCount (uint32_t* outMeterCount) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetMeterCount (outMeterCount)); }
AAX_Result AAX_VController::GetMeterClipped (AAX_CTypeID inMeterID, AAX_CBoolean* outClipped) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetMeterClipped (inMeterID, outClipped)); }
AAX_Result AAX_VController::ClearMeterClipped (AAX_CTypeID inMeterID) const
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, ClearMeterClipped (inMeterID)); }
AAX_Result AAX_VController::GetNextMIDIPacket (AAX_CFieldIndex* outPort, AAX_CMidiPacket* outPacket)
{ AAX_V_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetNextMIDIPacket (outPort, outPacket)); }
// Needs version 2, unlike GetSignalLatency, so on a host with version 1 alone one latency call
// works and the other answers AAX_ERROR_UNIMPLEMENTED.
AAX_Result AAX_VController::GetHybridSignalLatency (int32_t* outSamples) const
{ AAX_V_FORWARD (mIControllerV2, AAX_ERROR_UNIMPLEMENTED, GetHybridSignalLatency (outSamples)); }

// Written out instead of using AAX_V_FORWARD because the fallback also has to write the output.
// Without version 2 the flag becomes 0 and the result is still an error, so a caller that does
// check the result can tell "not AudioSuite" from "unknown".
AAX_Result AAX_VController::GetIsAudioSuite (AAX_CBoolean* outIsAudioSuite) const
{
    if (mIControllerV2 != nullptr)
        return mIControllerV2->GetIsAudioSuite (outIsAudioSuite);

    // Callers read the flag without looking at the result; leave it defined.
    if (outIsAudioSuite != nullptr)
        *outIsAudioSuite = 0;

    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetHostName (AAX_IString* outHostName) const
{ AAX_V_FORWARD (mIControllerV2, AAX_ERROR_UNIMPLEMENTED, GetHostName (outHostName)); }
AAX_Result AAX_VController::GetPlugInTargetPlatform (AAX_CTargetPlatform* outTargetPlatform) const
{ AAX_V_FORWARD (mIControllerV3, AAX_ERROR_UNIMPLEMENTED, GetPlugInTargetPlatform (outTargetPlatform)); }
AAX_Result AAX_VController::GetIsAAXNativePlugIn (AAX_CBoolean* outIsNative) const
{ AAX_V_FORWARD (mIControllerV3, AAX_ERROR_UNIMPLEMENTED, GetIsAAXNativePlugIn (outIsNative)); }
AAX_Result AAX_VController::GetCurrentAutomationTimestamp (AAX_CTransportCounter* outTimestamp) const
{ AAX_V_FORWARD (mIControllerV4, AAX_ERROR_UNIMPLEMENTED, GetCurrentAutomationTimestamp (outTimestamp)); }
AAX_Result AAX_VController::GetMaxBufferLength (int32_t* outLength) const
{ AAX_V_FORWARD (mIControllerV5, AAX_ERROR_UNIMPLEMENTED, GetMaxBufferLength (outLength)); }
AAX_Result AAX_VController::GetHostVersion (uint32_t* outVersion) const
{ AAX_V_FORWARD (mIControllerV5, AAX_ERROR_UNIMPLEMENTED, GetHostVersion (outVersion)); }

// Shared by the four CreateTableCopy methods, which differ only in the host call they pass as
// fill. Null covers every failure: no factory, no table created, or a fill that did not return
// AAX_SUCCESS. On success the caller owns the returned wrapper, as no pointer to it is kept here.
AAX_IPageTable* AAX_VController::MakePageTable (const std::function<AAX_Result (IACFUnknown*)>& fill) const
{
    if (mComponentFactory == nullptr)
        return nullptr;

    void* created = nullptr;

    // The table is requested as version 2, so a host that can create only version 1 tables yields
    // null here. The pointer is tested as well as the result, because the code below dereferences
    // it.
    if (mComponentFactory->CreateInstance (CLSID_AAXPageTable, nullptr, IID_IAAXPageTableV2, &created) != ACF_OK || created == nullptr)
        return nullptr;

    // The void pointer must first be cast to the very interface that was requested; only from
    // there is the conversion to IACFUnknown valid. The two casts have to change together with the
    // IID above.
    IACFUnknown* table = static_cast<AAX_IACFPageTable_V2*> (created);

    if (fill (table) != AAX_SUCCESS)
    {
        // No wrapper exists yet, so this is the one reference to drop; returning without it would
        // leak the host's table.
        table->Release();
        return nullptr;
    }

    // The wrapper must be built before the release below, since its queries take the references
    // that keep the table alive afterwards.
    auto* wrapper = new AAX_VPageTable (table);
    table->Release(); // the wrapper holds its own references
    return wrapper;
}

AAX_IPageTable* AAX_VController::CreateTableCopyForEffect (AAX_CPropertyValue inManufacturerID, AAX_CPropertyValue inProductID,
                                                           AAX_CPropertyValue inPlugInID, uint32_t inTableType, int32_t inTablePageSize) const
{
    // Tested before MakePageTable so that no table is created for nothing, and because the lambda
    // uses the pointer without a test of its own.
    if (mIControllerV6 == nullptr)
        return nullptr;

    // Capturing by reference works because MakePageTable runs the lambda before it returns and
    // does not store it.
    return MakePageTable ([&] (IACFUnknown* table)
    {
        return mIControllerV6->CreateTableCopyForEffect (inManufacturerID, inProductID, inPlugInID, inTableType, inTablePageSize, table);
    });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForLayout (const char* inEffectID, const char* inLayoutName, uint32_t inTableType,
                                                           int32_t inTablePageSize) const
{
    if (mIControllerV6 == nullptr)
        return nullptr;

    return MakePageTable ([&] (IACFUnknown* table)
    {
        return mIControllerV6->CreateTableCopyForLayout (inEffectID, inLayoutName, inTableType, inTablePageSize, table);
    });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForEffectFromFile (const char* inPageTableFilePath, int32_t inFilePathEncoding,
                                                                   AAX_CPropertyValue inManufacturerID, AAX_CPropertyValue inProductID,
                                                                   AAX_CPropertyValue inPlugInID, uint32_t inTableType,
                                                                   int32_t inTablePageSize) const
{
    // Reading from a file needs version 7, while the two methods above need just version 6, so one
    // pair can work where the other returns null.
    if (mIControllerV7 == nullptr)
        return nullptr;

    return MakePageTable ([&] (IACFUnknown* table)
    {
        return mIControllerV7->CreateTableCopyForEffectFromFile (inPageTableFilePath, inFilePathEncoding, inManufacturerID,
                                                                 inProductID, inPlugInID, inTableType, inTablePageSize, table);
    });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForLayoutFromFile (const char* inPageTableFilePath, int32_t inFilePathEncoding,
                                                                   const char* inLayoutName, uint32_t inTableType,
                                                                   int32_t inTablePageSize) const
{
    if (mIControllerV7 == nullptr)
        return nullptr;

    return MakePageTable ([&] (IACFUnknown* table)
    {
        return mIControllerV7->CreateTableCopyForLayoutFromFile (inPageTableFilePath, inFilePathEncoding, inLayoutName,
                                                                 inTableType, inTablePageSize, table);
    });
}
