/*
 * Wraps the host's effect collection for the plug-in's describe step. The constructor asks the
 * host's factory for the collection object; if there is none, the methods that need it return
 * AAX_ERROR_NULL_OBJECT. Descriptors and property maps are created against the same host and owned
 * here until destruction. A descriptor made by NewDescriptor reaches the host only once it is
 * passed to AddEffect.
 */
#include "AAX_VCollection.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VPropertyMap.h"
#include "AAX_VUtils.h"

AAX_VCollection::AAX_VCollection (IACFUnknown* pUnkHost)
    : mDescriptionHost (pUnkHost) // queries its two interfaces before the collection is created
{
    // The factory is needed only during construction, so its reference is released as soon as the
    // collection has been created.
    IACFComponentFactory* factory = AAX_VUtils::QueryFactory (pUnkHost);

    if (factory != nullptr)
    {
        AAX_VUtils::CreateVersion (factory, CLSID_AAXCollection, IID_IAAXCollectionV1, mIACFCollection);
        factory->Release();
    }

    mUnkHost = pUnkHost;

    // Balances the release in the destructor; the reference keeps the host object available for
    // descriptors and maps created later.
    if (mUnkHost != nullptr)
        mUnkHost->AddRef();
}

// Descriptors and maps are deleted while the host interfaces are still held, since they were
// created from the same host object.
AAX_VCollection::~AAX_VCollection()
{
    for (auto* descriptor : mEffectDescriptors)
        delete descriptor;

    mEffectDescriptors.clear();

    for (auto* map : mPropertyMaps)
        delete map;

    mPropertyMaps.clear();

    mDescriptionHost.ReleaseInterfaces();
    AAX_VUtils::ReleaseVersion (mIACFCollection);
    AAX_VUtils::ReleaseVersion (mUnkHost);
}

// The collection deletes the descriptor, so callers must not, and the pointer is valid only as
// long as the collection.
AAX_IEffectDescriptor* AAX_VCollection::NewDescriptor()
{
    auto* descriptor = new AAX_VEffectDescriptor (mUnkHost);
    mEffectDescriptors.insert (descriptor);
    return descriptor;
}

AAX_Result AAX_VCollection::AddEffect (const char* inEffectID, AAX_IEffectDescriptor* inEffectDescriptor)
{
    // The host needs the descriptor's underlying object, which is taken from the concrete class. A
    // null pointer or another implementation of the interface makes the cast yield null and is
    // refused.
    auto* descriptor = dynamic_cast<AAX_VEffectDescriptor*> (inEffectDescriptor);

    if (mIACFCollection == nullptr || descriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    return mIACFCollection->AddEffect (inEffectID, descriptor->GetIUnknown());
}

AAX_Result AAX_VCollection::SetManufacturerName (const char* inPackageName)
{
    return mIACFCollection != nullptr ? mIACFCollection->SetManufacturerName (inPackageName) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::AddPackageName (const char* inPackageName)
{
    return mIACFCollection != nullptr ? mIACFCollection->AddPackageName (inPackageName) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::SetPackageVersion (uint32_t inVersion)
{
    return mIACFCollection != nullptr ? mIACFCollection->SetPackageVersion (inVersion) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VCollection::NewPropertyMap()
{
    AAX_IPropertyMap* map = AAX_VPropertyMap::Create (mUnkHost);

    // Only maps that were really created are recorded for deletion; a null result goes to the
    // caller.
    if (map != nullptr)
        mPropertyMaps.insert (map);

    return map;
}

AAX_Result AAX_VCollection::SetProperties (AAX_IPropertyMap* inProperties)
{
    if (mIACFCollection == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    return mIACFCollection->SetProperties (inProperties != nullptr ? inProperties->GetIUnknown() : nullptr);
}

// The output is written only on success, so a caller's value survives each error return.
AAX_Result AAX_VCollection::GetHostVersion (uint32_t* outVersion) const
{
    if (outVersion == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    IACFDefinition* hostInformation = mDescriptionHost.HostDefinition();

    if (hostInformation == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    const acfUID noReserved {};
    acfUInt32 dataType = 0;

    // The type is checked before the value is copied, because the copy writes into a 32-bit
    // variable.
    if (const AAX_Result result = hostInformation->GetAttributeDataType (AAXATTR_Client_Version, noReserved, &dataType); result != AAX_SUCCESS)
        return result;

    if (dataType != kACFAttrType_UInt32)
        return AAX_ERROR_INVALID_ARGUMENT;

    acfUInt32 version = 0;

    if (const AAX_Result result = hostInformation->CopyAttribute (AAXATTR_Client_Version, kACFAttrType_UInt32, &version, sizeof (version)); result != AAX_SUCCESS)
        return result;

    *outVersion = version;
    return AAX_SUCCESS;
}

// The result points at a member, so it must not be deleted or used after the collection is gone.
AAX_IDescriptionHost* AAX_VCollection::DescriptionHost()
{
    return mDescriptionHost.Supported() ? &mDescriptionHost : nullptr;
}

const AAX_IDescriptionHost* AAX_VCollection::DescriptionHost() const
{
    return mDescriptionHost.Supported() ? &mDescriptionHost : nullptr;
}

IACFDefinition* AAX_VCollection::HostDefinition() const
{
    return mDescriptionHost.HostDefinition();
}
