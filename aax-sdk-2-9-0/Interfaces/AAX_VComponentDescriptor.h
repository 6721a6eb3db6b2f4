// Versioned wrapper of a host component (algorithm) descriptor.
#pragma once

#include <set>

#include "AAX_IACFComponentDescriptor.h"
#include "AAX_IComponentDescriptor.h"

// Describes one algorithm to the host: first the fields of its context, each tied to a field
// index, then the procedures that process it, each with a property map. Maps come from
// NewPropertyMap or DuplicatePropertyMap and are tracked in a set. Host support is split over
// three interface versions held side by side. The effect descriptor takes the finished host object
// from GetIUnknown.
class AAX_VComponentDescriptor : public AAX_IComponentDescriptor
{
public:
    explicit AAX_VComponentDescriptor (IACFUnknown* pUnkHost);
    ~AAX_VComponentDescriptor() override;

    AAX_Result Clear() override;
    AAX_Result AddAudioIn (AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddAudioOut (AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddAuxOutputStem (AAX_CFieldIndex inFieldIndex, int32_t inStemFormat, const char inNameUTF8[]) override;
    AAX_Result AddSideChainIn (AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddAudioBufferLength (AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddSampleRate (AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddClock (AAX_CFieldIndex inFieldIndex) override;
    // Default arguments of a virtual call come from the static type of the pointer used, not from
    // the override. The default port type here and in AAX_IComponentDescriptor must therefore stay
    // equal, or the same call would mean different things through each type.
    AAX_Result AddDataInPort (AAX_CFieldIndex inFieldIndex, uint32_t inPacketSize, int32_t inPortType = 0) override;
    AAX_Result AddMeters (AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs, uint32_t inMeterCount) override;
    AAX_Result AddTemporaryData (AAX_CFieldIndex inFieldIndex, uint32_t inDataElementSize) override;
    AAX_Result AddPrivateData (AAX_CFieldIndex inFieldIndex, int32_t inDataSize, uint32_t inOptions = 0) override;
    AAX_Result AddDMAInstance (AAX_CFieldIndex inFieldIndex, int32_t inDMAMode) override;
    AAX_Result AddMIDINode (AAX_CFieldIndex inFieldIndex, AAX_EMIDINodeType inNodeType, const char inNodeName[], uint32_t inChannelMask) override;
    AAX_Result AddReservedField (AAX_CFieldIndex inFieldIndex, uint32_t inFieldType) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    // Yields a separate map, so a variant can be described by changing the copy while the source
    // map keeps its values.
    AAX_IPropertyMap* DuplicatePropertyMap (AAX_IPropertyMap* inPropertyMap) override;
    // Declaring this name here hides the base class's overloads of it, which is why the
    // using-declaration below brings them back into view.
    AAX_Result AddProcessProc_Native (AAX_CProcessProc inProcessProc, AAX_IPropertyMap* inProperties,
                                      AAX_CInstanceInitProc inInstanceInitProc, AAX_CBackgroundProc inBackgroundProc,
                                      AAX_CSelector* outProcID) override;
    // Identifies the code by a DLL file name and symbol names, where the native variant takes
    // function pointers.
    AAX_Result AddProcessProc_TI (const char inDLLFileNameUTF8[], const char inProcessProcSymbol[], AAX_IPropertyMap* inProperties,
                                  const char inInstanceInitProcSymbol[], const char inBackgroundProcSymbol[],
                                  AAX_CSelector* outProcID) override;
    // The map itself names the procedures, so one call can add several. ManuallyAddProcessProcs
    // does the work when the host lacks the third version. outProcIDs is an array with
    // inProcIDsSize entries; the defaults, null and 0, suit a caller that does not need the
    // selectors.
    AAX_Result AddProcessProc (AAX_IPropertyMap* inProperties, AAX_CSelector* outProcIDs = nullptr, int32_t inProcIDsSize = 0) override;

    using AAX_IComponentDescriptor::AddProcessProc_Native;

    /** The host descriptor (version 1) the effect descriptor registers; may be null. */
    IACFUnknown* GetIUnknown() const { return mIACFComponentDescriptor; }

    /** Adds process procedures named by a map on a host without the third version. */
    AAX_Result ManuallyAddProcessProcs (AAX_IPropertyMap& inProperties, AAX_CSelector* outProcIDs, int32_t inProcIDsSize);

private:
    IACFUnknown*                    mUnkHost = nullptr;
    AAX_IACFComponentDescriptor*    mIACFComponentDescriptor = nullptr;
    AAX_IACFComponentDescriptor_V2* mIACFComponentDescriptorV2 = nullptr;
    // Null on a host without the third version, the case ManuallyAddProcessProcs exists for.
    AAX_IACFComponentDescriptor_V3* mIACFComponentDescriptorV3 = nullptr;
    std::set<AAX_IPropertyMap*>     mPropertyMaps;
};
