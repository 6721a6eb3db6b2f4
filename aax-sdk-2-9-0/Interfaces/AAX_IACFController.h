// The host's controller of one effect instance, versions 1 to 7.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "AAX_IString.h"
#include "IACFUnknown.h"

// Lets an effect instance query and drive the host: stem formats, sample rate, latency, cycle
// counts, meters, packets to the algorithm and incoming MIDI. Getters return their answer through
// a pointer and use the return value for the result code alone. Versions 1 to 5 form one
// inheritance chain with positions 3 to 28, while versions 6 and 7 form a second chain that starts
// again at 3. The two chains are unrelated types, so a page-table interface has to be queried from
// the object and cannot be reached by casting a version 5 pointer.
class AAX_IACFController : public IACFUnknown
{
public:
    virtual AAX_Result GetEffectID (AAX_IString* outEffectID) const = 0;                                  // 3
    virtual AAX_Result GetSampleRate (AAX_CSampleRate* outSampleRate) const = 0;                          // 4
    virtual AAX_Result GetInputStemFormat (AAX_EStemFormat* outStemFormat) const = 0;                     // 5
    virtual AAX_Result GetOutputStemFormat (AAX_EStemFormat* outStemFormat) const = 0;                    // 6
    virtual AAX_Result GetSignalLatency (int32_t* outSamples) const = 0;                                  // 7
    // The property chooses which cycle count is read, so one call gives one value; SetCycleCount,
    // in contrast, takes a batch.
    virtual AAX_Result GetCycleCount (AAX_EProperty inWhichCycleCount, AAX_CPropertyValue* outValue) const = 0; // 8
    virtual AAX_Result GetTODLocation (AAX_CTimeOfDay* outTODLocation) const = 0;                         // 9
    virtual AAX_Result SetSignalLatency (int32_t inNumSamples) = 0;                                       // 10
    // inWhichCycleCounts and inValues are parallel arrays: entry i of one belongs to entry i of
    // the other, and both need at least inNumValues entries.
    virtual AAX_Result SetCycleCount (AAX_EProperty* inWhichCycleCounts, AAX_CPropertyValue* inValues, int32_t inNumValues) = 0; // 11
    // The payload is untyped, so its size must agree with the packet size declared for the same
    // field index in AddDataInPort; the compiler cannot check this.
    virtual AAX_Result PostPacket (AAX_CFieldIndex inFieldIndex, const void* inPayloadP, uint32_t inPayloadSize) = 0; // 12
    virtual AAX_Result GetCurrentMeterValue (AAX_CTypeID inMeterID, float* outMeterValue) const = 0;      // 13
    virtual AAX_Result GetMeterPeakValue (AAX_CTypeID inMeterID, float* outMeterPeakValue) const = 0;     // 14
    // Declared const although it resets the peak: const covers only the interface object here, not
    // the meter state kept by the host. ClearMeterClipped works the same way.
    virtual AAX_Result ClearMeterPeakValue (AAX_CTypeID inMeterID) const = 0;                             // 15
    virtual AAX_Result GetMeterClipped (AAX_CTypeID inMeterID, AAX_CBoolean* outClipped) const = 0;       // 16
    virtual AAX_Result ClearMeterClipped (AAX_CTypeID inMeterID) const = 0;                               // 17
    virtual AAX_Result GetMeterCount (uint32_t* outMeterCount) const = 0;                                 // 18
    // The packet's origin is returned as well: outPort receives the field index, so the caller can
    // route the packet to the matching MIDI node.
    virtual AAX_Result GetNextMIDIPacket (AAX_CFieldIndex* outPort, AAX_CMidiPacket* outPacket) = 0;      // 19
};

// Adds positions 20 to 23. A host may offer only version 1, so code must obtain this interface by
// query before calling any of them.
class AAX_IACFController_V2 : public AAX_IACFController
{
public:
    // The data is a bare pointer with a byte count, so sender and receiver must agree on its
    // layout for each notification type.
    virtual AAX_Result SendNotification (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize) = 0; // 20
    virtual AAX_Result GetHybridSignalLatency (int32_t* outSamples) const = 0;                            // 21
    virtual AAX_Result GetIsAudioSuite (AAX_CBoolean* outIsAudioSuite) const = 0;                         // 22
    virtual AAX_Result GetHostName (AAX_IString* outHostName) const = 0;                                  // 23
};

// Adds positions 24 and 25, after the four operations of version 2.
class AAX_IACFController_V3 : public AAX_IACFController_V2
{
public:
    virtual AAX_Result GetPlugInTargetPlatform (AAX_CTargetPlatform* outTargetPlatform) const = 0;        // 24
    virtual AAX_Result GetIsAAXNativePlugIn (AAX_CBoolean* outIsNative) const = 0;                        // 25
};

// Holds a single operation, yet needs its own version: adding it to version 3 would change an
// interface that hosts already implement.
class AAX_IACFController_V4 : public AAX_IACFController_V3
{
public:
    virtual AAX_Result GetCurrentAutomationTimestamp (AAX_CTransportCounter* outTimestamp) const = 0;     // 26
};

// Last link of the first chain, ending at position 28.
class AAX_IACFController_V5 : public AAX_IACFController_V4
{
public:
    virtual AAX_Result GetHostVersion (uint32_t* outVersion) const = 0;                                   // 27
    virtual AAX_Result GetMaxBufferLength (int32_t* outLength) const = 0;                                 // 28
};

/** Page-table copies, a separate chain: positions restart after the base operations. */
class AAX_IACFController_V6 : public IACFUnknown
{
public:
    // The copy is not returned as a new object: the caller supplies ioPageTable and the host fills
    // it. The three IDs together select the plug-in, then table type and page size select the
    // table.
    virtual AAX_Result CreateTableCopyForEffect (AAX_CPropertyValue inManufacturerID, AAX_CPropertyValue inProductID,
                                                 AAX_CPropertyValue inPlugInID, uint32_t inTableType, int32_t inTablePageSize,
                                                 IACFUnknown* ioPageTable) const = 0;                     // 3
    // Selects the table by effect ID and layout name instead of the three numeric IDs.
    virtual AAX_Result CreateTableCopyForLayout (const char* inEffectID, const char* inLayoutName, uint32_t inTableType,
                                                 int32_t inTablePageSize, IACFUnknown* ioPageTable) const = 0; // 4
};

// Extends version 6, so its operations take positions 5 and 6, not 29 and 30.
class AAX_IACFController_V7 : public AAX_IACFController_V6
{
public:
    // Same selection as CreateTableCopyForEffect, but read from a given file; inFilePathEncoding
    // tells the host how to interpret the path's bytes.
    virtual AAX_Result CreateTableCopyForEffectFromFile (const char* inPageTableFilePath, int32_t inFilePathEncoding,
                                                         AAX_CPropertyValue inManufacturerID, AAX_CPropertyValue inProductID,
                                                         AAX_CPropertyValue inPlugInID, uint32_t inTableType, int32_t inTablePageSize,
                                                         IACFUnknown* ioPageTable) const = 0;             // 5
    // Unlike CreateTableCopyForLayout it takes no effect ID, so the layout name alone has to
    // identify the layout within the file.
    virtual AAX_Result CreateTableCopyForLayoutFromFile (const char* inPageTableFilePath, int32_t inFilePathEncoding,
                                                         const char* inLayoutName, uint32_t inTableType, int32_t inTablePageSize,
                                                         IACFUnknown* ioPageTable) const = 0;             // 6
};
