// The host's component (algorithm) descriptor, versions 1 to 3.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "IACFUnknown.h"

// Collects the description of one algorithm: first the fields of its context, each identified by a
// field index, then the process procedures that run on that context. Each later version derives
// from the one before, so its operations are appended after the inherited ones and a pointer to a
// newer version also serves as an older one. Inserting or reordering a declaration would shift
// every position after it.
class AAX_IACFComponentDescriptor : public IACFUnknown
{
public:
    virtual AAX_Result Clear() = 0;                                                                          // 3
    virtual AAX_Result AddReservedField (AAX_CFieldIndex inFieldIndex, uint32_t inFieldType) = 0;            // 4
    virtual AAX_Result AddAudioIn (AAX_CFieldIndex inFieldIndex) = 0;                                        // 5
    virtual AAX_Result AddAudioOut (AAX_CFieldIndex inFieldIndex) = 0;                                       // 6
    virtual AAX_Result AddAuxOutputStem (AAX_CFieldIndex inFieldIndex, int32_t inStemFormat, const char inNameUTF8[]) = 0; // 7
    virtual AAX_Result AddSideChainIn (AAX_CFieldIndex inFieldIndex) = 0;                                    // 8
    virtual AAX_Result AddAudioBufferLength (AAX_CFieldIndex inFieldIndex) = 0;                              // 9
    virtual AAX_Result AddSampleRate (AAX_CFieldIndex inFieldIndex) = 0;                                     // 10
    virtual AAX_Result AddClock (AAX_CFieldIndex inFieldIndex) = 0;                                          // 11
    virtual AAX_Result AddDataInPort (AAX_CFieldIndex inFieldIndex, uint32_t inPacketSize, int32_t inPortType) = 0; // 12
    // inMeterIDs points to inMeterCount consecutive IDs; one field index covers the whole group of
    // meters.
    virtual AAX_Result AddMeters (AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs, uint32_t inMeterCount) = 0; // 13
    virtual AAX_Result AddPrivateData (AAX_CFieldIndex inFieldIndex, int32_t inDataSize, uint32_t inOptions) = 0; // 14
    virtual AAX_Result AddMIDINode (AAX_CFieldIndex inFieldIndex, AAX_EMIDINodeType inNodeType, const char inNodeName[], uint32_t inChannelMask) = 0; // 15
    // Native procedures are passed as function pointers, which works because they live in the same
    // process; the ID of the new procedure comes back through outProcID.
    virtual AAX_Result AddProcessProc_Native (AAX_CProcessProc inProcessProc, IACFUnknown* inProperties,
                                              AAX_CInstanceInitProc inInstanceInitProc, AAX_CBackgroundProc inBackgroundProc,
                                              AAX_CSelector* outProcID) = 0;                                // 16
    // Here the procedures are named by DLL file and symbol strings instead of pointers, since the
    // code is not loaded into this process.
    virtual AAX_Result AddProcessProc_TI (const char inDLLFileNameUTF8[], const char inProcessProcSymbol[], IACFUnknown* inProperties,
                                          const char inInstanceInitProcSymbol[], const char inBackgroundProcSymbol[],
                                          AAX_CSelector* outProcID) = 0;                                    // 17
    virtual AAX_Result AddDMAInstance (AAX_CFieldIndex inFieldIndex, int32_t inDMAMode) = 0;                 // 18
};

// Continues at position 19, directly after the last operation of version 1, so version 1 itself
// can take no further operations.
class AAX_IACFComponentDescriptor_V2 : public AAX_IACFComponentDescriptor
{
public:
    virtual AAX_Result AddTemporaryData (AAX_CFieldIndex inFieldIndex, uint32_t inDataElementSize) = 0;      // 19
};

class AAX_IACFComponentDescriptor_V3 : public AAX_IACFComponentDescriptor_V2
{
public:
    // Takes no procedure argument, so the procedures have to be described by inProperties. One
    // call can yield several IDs: outProcIDs is an array and inProcIDsSize its capacity.
    virtual AAX_Result AddProcessProc (IACFUnknown* inProperties, AAX_CSelector* outProcIDs, int32_t inProcIDsSize) = 0; // 20
};
