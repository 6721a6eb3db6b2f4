// Versioned wrapper of the host's plug-in collection (built for one registration).
#pragma once

#include <set>

#include "AAX_IACFCollection.h"
#include "AAX_ICollection.h"
#include "AAX_VDescriptionHost.h"

// Gathers the effects and package details of one plug-in for the host during registration. The
// description code asks for a descriptor, fills it and hands it back through AddEffect under an
// effect ID; property maps follow the same create, fill and set order. The collection tracks the
// descriptors and maps in sets, and registration then takes the host's own collection object from
// GetIUnknown to obtain the plug-in definition.
class AAX_IEffectDescriptor;
class AAX_IPropertyMap;

class AAX_VCollection : public AAX_ICollection
{
public:
    explicit AAX_VCollection (IACFUnknown* pUnkHost);
    ~AAX_VCollection() override;

    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect (const char* inEffectID, AAX_IEffectDescriptor* inEffectDescriptor) override;
    AAX_Result SetManufacturerName (const char* inPackageName) override;
    AAX_Result AddPackageName (const char* inPackageName) override;
    AAX_Result SetPackageVersion (uint32_t inVersion) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result SetProperties (AAX_IPropertyMap* inProperties) override;
    AAX_Result GetHostVersion (uint32_t* outVersion) const override;
    AAX_IDescriptionHost* DescriptionHost() override;
    const AAX_IDescriptionHost* DescriptionHost() const override;
    IACFDefinition* HostDefinition() const override;

    /** The host's collection object (version 1), which hands out the plug-in definition; may be null. */
    IACFUnknown* GetIUnknown() const { return mIACFCollection; }

private:
    IACFUnknown*         mUnkHost = nullptr;
    AAX_IACFCollection*  mIACFCollection = nullptr;
    // Has no default constructor, so the collection's constructor must initialize it explicitly.
    // ReleaseInterfaces lets the destructor drop its host interfaces before member destruction
    // would reach it.
    AAX_VDescriptionHost mDescriptionHost;
    std::set<AAX_IEffectDescriptor*> mEffectDescriptors;
    std::set<AAX_IPropertyMap*>      mPropertyMaps;
};
