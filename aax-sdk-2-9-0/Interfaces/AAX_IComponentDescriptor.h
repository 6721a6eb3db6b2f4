// The library's interface to a component (algorithm) descriptor.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"

// Collects the description of one algorithm: the fields of its context structure, each registered
// under a field index, and then the procedures that process it. Property maps made here are passed
// to the calls that add procedures. A typed template converts a procedure over a concrete context
// type to the untyped form that the virtual function accepts.
class AAX_IPropertyMap;

class AAX_IComponentDescriptor
{
public:
    // Virtual, so an implementation can be destroyed through a pointer to this interface.
    virtual ~AAX_IComponentDescriptor() = default;

    virtual AAX_Result Clear() = 0;
    virtual AAX_Result AddAudioIn (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddAudioOut (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddAuxOutputStem (AAX_CFieldIndex inFieldIndex, int32_t inStemFormat, const char inNameUTF8[]) = 0;
    virtual AAX_Result AddSideChainIn (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddAudioBufferLength (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddSampleRate (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddClock (AAX_CFieldIndex inFieldIndex) = 0;
    // The default port type is bound to the static type of the object, so an override that
    // declares another default would give different results through this interface and through the
    // derived class.
    virtual AAX_Result AddDataInPort (AAX_CFieldIndex inFieldIndex, uint32_t inPacketSize, int32_t inPortType = 0) = 0;
    virtual AAX_Result AddMeters (AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs, uint32_t inMeterCount) = 0;
    virtual AAX_Result AddTemporaryData (AAX_CFieldIndex inFieldIndex, uint32_t inDataElementSize) = 0;
    virtual AAX_Result AddPrivateData (AAX_CFieldIndex inFieldIndex, int32_t inDataSize, uint32_t inOptions = 0) = 0;
    virtual AAX_Result AddDMAInstance (AAX_CFieldIndex inFieldIndex, int32_t inDMAMode) = 0;
    virtual AAX_Result AddMIDINode (AAX_CFieldIndex inFieldIndex, AAX_EMIDINodeType inNodeType, const char inNodeName[], uint32_t inChannelMask) = 0;
    virtual AAX_Result AddReservedField (AAX_CFieldIndex inFieldIndex, uint32_t inFieldType) = 0;
    /** A new property map owned by this descriptor, or null. */
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    /** A copy of a property map, owned by this descriptor, or null. */
    virtual AAX_IPropertyMap* DuplicatePropertyMap (AAX_IPropertyMap* inPropertyMap) = 0;
    // Shares its name with the template below. An override in a derived class hides the template
    // for calls on that class unless it adds a using declaration.
    virtual AAX_Result AddProcessProc_Native (AAX_CProcessProc inProcessProc, AAX_IPropertyMap* inProperties,
                                              AAX_CInstanceInitProc inInstanceInitProc, AAX_CBackgroundProc inBackgroundProc,
                                              AAX_CSelector* outProcID) = 0;
    virtual AAX_Result AddProcessProc_TI (const char inDLLFileNameUTF8[], const char inProcessProcSymbol[], AAX_IPropertyMap* inProperties,
                                          const char inInstanceInitProcSymbol[], const char inBackgroundProcSymbol[],
                                          AAX_CSelector* outProcID) = 0;
    /** Adds the process procedures that a property map names; outProcIDs gets them with a terminating 0. */
    virtual AAX_Result AddProcessProc (AAX_IPropertyMap* inProperties, AAX_CSelector* outProcIDs = nullptr, int32_t inProcIDsSize = 0) = 0;

    /** Typed form of AddProcessProc_Native: takes a procedure over the algorithm's own context type. */
    template <typename aContextType>
    AAX_Result AddProcessProc_Native (void (AAX_CALLBACK* inProcessProc) (aContextType* const inInstancesBegin[], const void* inInstancesEnd),
                                      AAX_IPropertyMap* inProperties = nullptr,
                                      int32_t (AAX_CALLBACK* inInstanceInitProc) (const aContextType*, AAX_EComponentInstanceInitAction) = nullptr,
                                      AAX_CBackgroundProc inBackgroundProc = nullptr,
                                      AAX_CSelector* outProcID = nullptr)
    {
        // Casting to the untyped signatures makes the non-template virtual overload the match, so
        // this call does not come back to the template. For a procedure taking SContext* const[],
        // aContextType is deduced as SContext. An omitted init procedure stays null through both
        // casts. A literal nullptr in that place cannot be deduced, so such a call must name
        // aContextType explicitly. The casts drop type checking, so both procedures must really
        // use the context that was described.
        return AddProcessProc_Native (reinterpret_cast<AAX_CProcessProc> (reinterpret_cast<void*> (inProcessProc)),
                                      inProperties,
                                      reinterpret_cast<AAX_CInstanceInitProc> (reinterpret_cast<void*> (inInstanceInitProc)),
                                      inBackgroundProc, outProcID);
    }
};
