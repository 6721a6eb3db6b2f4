// Versioned wrapper of the host controller of one effect instance.
#pragma once

#include <functional>

#include "AAX_IACFController.h"
#include "AAX_IController.h"
#include "IACFComponentFactory.h"

// Gives one effect instance its access to the host: stream format and latency, cycle counts,
// packets to the algorithm, notifications, meters, MIDI and page tables. The constructor receives
// a single host object, and the interface versions are kept in separate pointers because hosts
// differ in how many they offer. Page tables take another path: an empty host table is made
// through the component factory, filled by a host call and then wrapped.
class AAX_VController : public AAX_IController
{
public:
    explicit AAX_VController (IACFUnknown* pUnknown);
    ~AAX_VController() override;

    AAX_Result GetEffectID (AAX_IString* outEffectID) const override;
    AAX_Result GetSampleRate (AAX_CSampleRate* outSampleRate) const override;
    AAX_Result GetInputStemFormat (AAX_EStemFormat* outStemFormat) const override;
    AAX_Result GetOutputStemFormat (AAX_EStemFormat* outStemFormat) const override;
    AAX_Result GetSignalLatency (int32_t* outSamples) const override;
    AAX_Result GetCycleCount (AAX_EProperty inWhichCycleCount, AAX_CPropertyValue* outValue) const override;
    AAX_Result GetTODLocation (AAX_CTimeOfDay* outTODLocation) const override;
    AAX_Result SetSignalLatency (int32_t inNumSamples) override;
    // The two arrays run in parallel and inNumValues counts the pairs: with 2, the first property
    // goes with the first value and the second with the second. Both arrays need at least that
    // many entries.
    AAX_Result SetCycleCount (AAX_EProperty* inWhichCycleCounts, AAX_CPropertyValue* inValues, int32_t inNumValues) override;
    // The payload is untyped, so nothing here checks that it matches the type the algorithm
    // expects in that field; the caller must get both type and size right.
    AAX_Result PostPacket (AAX_CFieldIndex inFieldIndex, const void* inPayloadP, uint32_t inPayloadSize) override;
    // For a notification that carries no data; the overload below adds a payload and its size.
    AAX_Result SendNotification (AAX_CTypeID inNotificationType) override;
    AAX_Result SendNotification (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize) override;
    AAX_Result GetCurrentMeterValue (AAX_CTypeID inMeterID, float* outMeterValue) const override;
    AAX_Result GetMeterPeakValue (AAX_CTypeID inMeterID, float* outMeterPeakValue) const override;
    // Const although it clears something: the peak is held by the host, and no member of this
    // wrapper changes. ClearMeterClipped is const in the same way.
    AAX_Result ClearMeterPeakValue (AAX_CTypeID inMeterID) const override;
    AAX_Result GetMeterCount (uint32_t* outMeterCount) const override;
    AAX_Result GetMeterClipped (AAX_CTypeID inMeterID, AAX_CBoolean* outClipped) const override;
    AAX_Result ClearMeterClipped (AAX_CTypeID inMeterID) const override;
    // Both arguments are outputs: the packet, and the port it belongs to.
    AAX_Result GetNextMIDIPacket (AAX_CFieldIndex* outPort, AAX_CMidiPacket* outPacket) override;
    AAX_Result GetHybridSignalLatency (int32_t* outSamples) const override;
    AAX_Result GetIsAudioSuite (AAX_CBoolean* outIsAudioSuite) const override;
    AAX_Result GetHostName (AAX_IString* outHostName) const override;
    AAX_Result GetPlugInTargetPlatform (AAX_CTargetPlatform* outTargetPlatform) const override;
    AAX_Result GetIsAAXNativePlugIn (AAX_CBoolean* outIsNative) const override;
    AAX_Result GetCurrentAutomationTimestamp (AAX_CTransportCounter* outTimestamp) const override;
    AAX_Result GetMaxBufferLength (int32_t* outLength) const override;
    AAX_Result GetHostVersion (uint32_t* outVersion) const override;
    // The lookup key is the manufacturer, product and plug-in ID triple. The result is a copy, so
    // edits to it are separate from the table it was taken from. Check for null before use, as
    // MakePageTable returns null on any failure.
    AAX_IPageTable* CreateTableCopyForEffect (AAX_CPropertyValue inManufacturerID, AAX_CPropertyValue inProductID,
                                              AAX_CPropertyValue inPlugInID, uint32_t inTableType, int32_t inTablePageSize) const override;
    // Selects by effect ID and layout name instead of the numeric triple.
    AAX_IPageTable* CreateTableCopyForLayout (const char* inEffectID, const char* inLayoutName, uint32_t inTableType,
                                              int32_t inTablePageSize) const override;
    // Same triple as CreateTableCopyForEffect, but the source is a page table file. The encoding
    // argument tells how to read the bytes of the path, so it has to match the string passed.
    AAX_IPageTable* CreateTableCopyForEffectFromFile (const char* inPageTableFilePath, int32_t inFilePathEncoding,
                                                      AAX_CPropertyValue inManufacturerID, AAX_CPropertyValue inProductID,
                                                      AAX_CPropertyValue inPlugInID, uint32_t inTableType,
                                                      int32_t inTablePageSize) const override;
    // Takes no effect ID, unlike CreateTableCopyForLayout: the file and the layout name select the
    // table.
    AAX_IPageTable* CreateTableCopyForLayoutFromFile (const char* inPageTableFilePath, int32_t inFilePathEncoding,
                                                      const char* inLayoutName, uint32_t inTableType,
                                                      int32_t inTablePageSize) const override;

private:
    /** Creates an empty host page table, lets fill fill it and wraps it; null on any failure. */
    AAX_IPageTable* MakePageTable (const std::function<AAX_Result (IACFUnknown*)>& fill) const;

    // The versions start out null and are stored separately, so a method can test for the one that
    // carries its call and handle an older host without it.
    AAX_IACFController*    mIController = nullptr;
    AAX_IACFController_V2* mIControllerV2 = nullptr;
    AAX_IACFController_V3* mIControllerV3 = nullptr;
    AAX_IACFController_V4* mIControllerV4 = nullptr;
    AAX_IACFController_V5* mIControllerV5 = nullptr;
    AAX_IACFController_V6* mIControllerV6 = nullptr;
    AAX_IACFController_V7* mIControllerV7 = nullptr;
    IACFComponentFactory*  mComponentFactory = nullptr; // only for page tables
};
