/*
 * Collects the description of one effect and passes it to a descriptor object created by the
 * host's factory. It also makes the component descriptors and property maps that the plug-in fills
 * in, and owns them until it is destroyed. The usual path is to ask for a new component or map,
 * fill it, then hand it back through AddComponent, SetProperties or AddMeterDescription, which
 * unwrap it to the host object inside.
 */
#include "AAX_VEffectDescriptor.h"

#include "AAX_Errors.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VPropertyMap.h"
#include "AAX_VUtils.h"

AAX_VEffectDescriptor::AAX_VEffectDescriptor (IACFUnknown* pUnkHost)
{
    IACFComponentFactory* factory = AAX_VUtils::QueryFactory (pUnkHost);

    if (factory != nullptr)
    {
        AAX_VUtils::CreateVersion (factory, CLSID_AAXEffectDescriptor, IID_IAAXEffectDescriptorV1, mIACFEffectDescriptor);
        // Version 2 is queried from the object just created, not created anew, so that MIDI nodes
        // added through it land in the same description as the names and components added through
        // version 1.
        AAX_VUtils::QueryVersion (mIACFEffectDescriptor, IID_IAAXEffectDescriptorV2, mIACFEffectDescriptorV2);
        factory->Release();
    }

    mUnkHost = pUnkHost;

    // The raw pointer is kept for making child objects later, so it needs a reference of its own,
    // which the destructor gives back.
    if (mUnkHost != nullptr)
        mUnkHost->AddRef();
}

AAX_VEffectDescriptor::~AAX_VEffectDescriptor()
{
    // The children were made from mUnkHost, so they go first, while this object still holds its
    // host reference.
    for (auto* descriptor : mComponentDescriptors)
        delete descriptor;

    mComponentDescriptors.clear();

    for (auto* map : mPropertyMaps)
        delete map;

    mPropertyMaps.clear();

    AAX_VUtils::ReleaseVersion (mIACFEffectDescriptorV2);
    AAX_VUtils::ReleaseVersion (mIACFEffectDescriptor);
    AAX_VUtils::ReleaseVersion (mUnkHost);
}

// The set owns the descriptor: the caller fills it in but must not delete it, or the destructor
// would delete it again.
AAX_IComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor()
{
    auto* descriptor = new AAX_VComponentDescriptor (mUnkHost);
    mComponentDescriptors.insert (descriptor);
    return descriptor;
}

AAX_Result AAX_VEffectDescriptor::AddComponent (AAX_IComponentDescriptor* inComponentDescriptor)
{
    if (mIACFEffectDescriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    // The cast gives null both for a null argument and for a descriptor of some other class; in
    // either case the host receives null and its result is returned.
    auto* descriptor = dynamic_cast<AAX_VComponentDescriptor*> (inComponentDescriptor);
    return mIACFEffectDescriptor->AddComponent (descriptor != nullptr ? descriptor->GetIUnknown() : nullptr);
}

AAX_Result AAX_VEffectDescriptor::AddName (const char* inPlugInName)
{
    return mIACFEffectDescriptor != nullptr ? mIACFEffectDescriptor->AddName (inPlugInName) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddCategory (uint32_t inCategory)
{
    return mIACFEffectDescriptor != nullptr ? mIACFEffectDescriptor->AddCategory (inCategory) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddCategory (AAX_EPlugInCategory inCategory)
{
    // The cast picks the uint32_t overload; without it this method would call itself without end.
    return AddCategory (static_cast<uint32_t> (inCategory));
}

AAX_Result AAX_VEffectDescriptor::AddCategoryBypassParameter (uint32_t inCategory, AAX_CParamID inParamID)
{
    return mIACFEffectDescriptor != nullptr ? mIACFEffectDescriptor->AddCategoryBypassParameter (inCategory, inParamID)
                                            : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddProcPtr (void* inProcPtr, AAX_CProcPtrID inProcID)
{
    return mIACFEffectDescriptor != nullptr ? mIACFEffectDescriptor->AddProcPtr (inProcPtr, inProcID) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VEffectDescriptor::NewPropertyMap()
{
    AAX_IPropertyMap* map = AAX_VPropertyMap::Create (mUnkHost);

    // Only a real map is recorded. Create returns null when there is no factory, and the caller
    // then gets that null. A recorded map belongs to this object, as component descriptors do.
    if (map != nullptr)
        mPropertyMaps.insert (map);

    return map;
}

AAX_Result AAX_VEffectDescriptor::SetProperties (AAX_IPropertyMap* inProperties)
{
    if (mIACFEffectDescriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    return mIACFEffectDescriptor->SetProperties (inProperties != nullptr ? inProperties->GetIUnknown() : nullptr);
}

AAX_Result AAX_VEffectDescriptor::AddResourceInfo (AAX_EResourceType inResourceType, const char* inInfo)
{
    return mIACFEffectDescriptor != nullptr ? mIACFEffectDescriptor->AddResourceInfo (inResourceType, inInfo) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddMeterDescription (AAX_CTypeID inMeterID, const char* inMeterName, AAX_IPropertyMap* inProperties)
{
    if (mIACFEffectDescriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    return mIACFEffectDescriptor->AddMeterDescription (inMeterID, inMeterName,
                                                       inProperties != nullptr ? inProperties->GetIUnknown() : nullptr);
}

AAX_Result AAX_VEffectDescriptor::AddControlMIDINode (AAX_CTypeID inNodeID, AAX_EMIDINodeType inNodeType,
                                                      const char inNodeName[], uint32_t inChannelMask)
{
    // Version 2 is optional, so its absence is reported as unimplemented and not as a null object.
    return mIACFEffectDescriptorV2 != nullptr ? mIACFEffectDescriptorV2->AddControlMIDINode (inNodeID, inNodeType, inNodeName, inChannelMask)
                                              : AAX_ERROR_UNIMPLEMENTED;
}
