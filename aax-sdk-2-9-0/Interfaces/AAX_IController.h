// The library's interface to the host controller of one effect instance.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "AAX_IString.h"

// Offers an effect instance the host's queries and requests: stream format, latency, meters,
// packets, notifications and page tables. Data comes back through output pointers while the return
// value holds the status, except for the page table functions, which return the new object itself.
// AAX_IPageTable is only declared here, so code that deletes such a table must include its full
// definition first.
class AAX_IPageTable;

// Plain C++ counterpart to the host's versioned interfaces: it has a virtual destructor and does
// not derive from IACFUnknown, so callers see one type whatever the host supports.
class AAX_IController
{
public:
    virtual ~AAX_IController() = default;

    virtual AAX_Result GetEffectID (AAX_IString* outEffectID) const = 0;
    virtual AAX_Result GetSampleRate (AAX_CSampleRate* outSampleRate) const = 0;
    virtual AAX_Result GetInputStemFormat (AAX_EStemFormat* outStemFormat) const = 0;
    virtual AAX_Result GetOutputStemFormat (AAX_EStemFormat* outStemFormat) const = 0;
    virtual AAX_Result GetSignalLatency (int32_t* outSamples) const = 0;
    // The property argument selects which cycle count is read, so one function serves several
    // counts.
    virtual AAX_Result GetCycleCount (AAX_EProperty inWhichCycleCount, AAX_CPropertyValue* outValue) const = 0;
    virtual AAX_Result GetTODLocation (AAX_CTimeOfDay* outTODLocation) const = 0;
    virtual AAX_Result SetSignalLatency (int32_t inNumSamples) = 0;
    // The two arrays run in parallel: entry i of the values belongs to entry i of the properties,
    // and both need at least inNumValues entries.
    virtual AAX_Result SetCycleCount (AAX_EProperty* inWhichCycleCounts, AAX_CPropertyValue* inValues, int32_t inNumValues) = 0;
    // The payload is untyped, so inPayloadSize must match the bytes behind the pointer and the
    // field index must name the port meant to receive them.
    virtual AAX_Result PostPacket (AAX_CFieldIndex inFieldIndex, const void* inPayloadP, uint32_t inPayloadSize) = 0;
    virtual AAX_Result SendNotification (AAX_CTypeID inNotificationType) = 0;
    // Overload that carries data with the notification. A class that overrides just one of the two
    // hides the other.
    virtual AAX_Result SendNotification (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize) = 0;
    virtual AAX_Result GetCurrentMeterValue (AAX_CTypeID inMeterID, float* outMeterValue) const = 0;
    virtual AAX_Result GetMeterPeakValue (AAX_CTypeID inMeterID, float* outMeterPeakValue) const = 0;
    // Const although it clears a value: the const covers this object, not the meter state in the
    // host. ClearMeterClipped follows the same pattern.
    virtual AAX_Result ClearMeterPeakValue (AAX_CTypeID inMeterID) const = 0;
    virtual AAX_Result GetMeterCount (uint32_t* outMeterCount) const = 0;
    virtual AAX_Result GetMeterClipped (AAX_CTypeID inMeterID, AAX_CBoolean* outClipped) const = 0;
    virtual AAX_Result ClearMeterClipped (AAX_CTypeID inMeterID) const = 0;
    // One call fills both outputs, the port and the packet, so a caller can tell which node a
    // packet belongs to.
    virtual AAX_Result GetNextMIDIPacket (AAX_CFieldIndex* outPort, AAX_CMidiPacket* outPacket) = 0;
    virtual AAX_Result GetHybridSignalLatency (int32_t* outSamples) const = 0;
    /** Without the host's second version this writes 0 to outIsAudioSuite before failing. */
    virtual AAX_Result GetIsAudioSuite (AAX_CBoolean* outIsAudioSuite) const = 0;
    virtual AAX_Result GetHostName (AAX_IString* outHostName) const = 0;
    virtual AAX_Result GetPlugInTargetPlatform (AAX_CTargetPlatform* outTargetPlatform) const = 0;
    virtual AAX_Result GetIsAAXNativePlugIn (AAX_CBoolean* outIsNative) const = 0;
    virtual AAX_Result GetCurrentAutomationTimestamp (AAX_CTransportCounter* outTimestamp) const = 0;
    virtual AAX_Result GetMaxBufferLength (int32_t* outLength) const = 0;
    virtual AAX_Result GetHostVersion (uint32_t* outVersion) const = 0;
    /** New page tables (the caller owns them), or null. */
    virtual AAX_IPageTable* CreateTableCopyForEffect (AAX_CPropertyValue inManufacturerID, AAX_CPropertyValue inProductID,
                                                      AAX_CPropertyValue inPlugInID, uint32_t inTableType, int32_t inTablePageSize) const = 0;
    // Selects the table by effect ID and layout name in place of the three numeric IDs.
    virtual AAX_IPageTable* CreateTableCopyForLayout (const char* inEffectID, const char* inLayoutName, uint32_t inTableType,
                                                      int32_t inTablePageSize) const = 0;
    // The path is a plain char pointer, so the encoding argument must describe how its bytes are
    // to be read.
    virtual AAX_IPageTable* CreateTableCopyForEffectFromFile (const char* inPageTableFilePath, int32_t inFilePathEncoding,
                                                              AAX_CPropertyValue inManufacturerID, AAX_CPropertyValue inProductID,
                                                              AAX_CPropertyValue inPlugInID, uint32_t inTableType,
                                                              int32_t inTablePageSize) const = 0;
    virtual AAX_IPageTable* CreateTableCopyForLayoutFromFile (const char* inPageTableFilePath, int32_t inFilePathEncoding,
                                                              const char* inLayoutName, uint32_t inTableType,
                                                              int32_t inTablePageSize) const = 0;
};
