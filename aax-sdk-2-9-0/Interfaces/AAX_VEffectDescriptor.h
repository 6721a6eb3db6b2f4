// Versioned wrapper of a host effect descriptor.
#pragma once

#include <set>

#include "AAX_IACFEffectDescriptor.h"
#include "AAX_IEffectDescriptor.h"

// Builds the host's description of one effect: names, categories, resources, meters, MIDI nodes
// and procedure pointers. Algorithms are described in component descriptors, which are created
// here, filled by the caller and returned through AddComponent. Component descriptors and property
// maps are tracked in sets, and the collection registers the host object that GetIUnknown returns.
class AAX_VEffectDescriptor : public AAX_IEffectDescriptor
{
public:
    explicit AAX_VEffectDescriptor (IACFUnknown* pUnkHost);
    ~AAX_VEffectDescriptor() override;

    // Creating a descriptor is only the first step; AddComponent is a separate call, to be made
    // once the descriptor is filled.
    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    AAX_Result AddComponent (AAX_IComponentDescriptor* inComponentDescriptor) override;
    AAX_Result AddName (const char* inPlugInName) override;
    AAX_Result AddCategory (uint32_t inCategory) override;
    // An enumerator matches this overload exactly, while a uint32_t goes to the one above.
    AAX_Result AddCategory (AAX_EPlugInCategory inCategory) override;
    AAX_Result AddCategoryBypassParameter (uint32_t inCategory, AAX_CParamID inParamID) override;
    AAX_Result AddProcPtr (void* inProcPtr, AAX_CProcPtrID inProcID) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result SetProperties (AAX_IPropertyMap* inProperties) override;
    AAX_Result AddResourceInfo (AAX_EResourceType inResourceType, const char* inInfo) override;
    AAX_Result AddMeterDescription (AAX_CTypeID inMeterID, const char* inMeterName, AAX_IPropertyMap* inProperties) override;
    AAX_Result AddControlMIDINode (AAX_CTypeID inNodeID, AAX_EMIDINodeType inNodeType, const char inNodeName[], uint32_t inChannelMask) override;

    /** The host descriptor (version 1) the collection registers; may be null. */
    IACFUnknown* GetIUnknown() const { return mIACFEffectDescriptor; }

private:
    IACFUnknown*                 mUnkHost = nullptr;
    AAX_IACFEffectDescriptor*    mIACFEffectDescriptor = nullptr;
    AAX_IACFEffectDescriptor_V2* mIACFEffectDescriptorV2 = nullptr;
    // A set holds each pointer at most once, so walking it visits no descriptor twice.
    std::set<AAX_IComponentDescriptor*> mComponentDescriptors;
    std::set<AAX_IPropertyMap*>         mPropertyMaps;
};
