/*
 * Passes an effect's description on to a descriptor object created by the host, held as a first
 * interface version and, where the host offers it, a second. A call whose version is absent
 * answers an error code instead of reaching the host. Component descriptors and property maps made
 * here belong to this object and are deleted with it, so callers must neither delete them nor use
 * them afterwards. Creation procedures are exchanged for message-thread wrappers on their way to
 * the host.
 */
#include "AAX_VEffectDescriptor.h"

#include <array>
#include <atomic>
#include <utility>

#include "AAX_Errors.h"
#include "AAX_FrameworkHooks.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VPropertyMap.h"
#include "AAX_VUtils.h"

namespace
{
    /** The host calls an effect's creation procedures on its own thread; each object they make
        belongs to the framework's message thread (a processor starts its timers as it is built).
        So the host is handed, in place of each creation procedure, a procedure of this table that
        runs the framework's as message-thread work. A module registers a few procedures at most;
        one the table has no room for is handed over as it is. */
    class CreationProcedures
    {
    public:
        using Procedure = void* (*)();

        /** The procedure to hand to the host for a creation procedure of the framework. */
        static void* Wrap (void* frameworkProcedure)
        {
            return Wrap (frameworkProcedure, std::make_index_sequence<kSlots>());
        }

    private:
        static constexpr size_t kSlots = 4;
        // Shared by all effect descriptors of the module. A slot is never cleared once filled, so
        // a wrapper the host keeps stays valid after the descriptor that registered it is gone.
        static inline std::array<std::atomic<void*>, kSlots> sWrapped {};

        // The host calls the procedure without arguments, so the slot number has to be part of the
        // function itself: each slot gets its own instance.
        template <size_t Slot>
        static void* Create()
        {
            void* created = nullptr;
            const auto procedure = reinterpret_cast<Procedure> (sWrapped[Slot].load());
            // Returns only when the work is done, so the new object's pointer is set before it is
            // handed back.
            AAX_FrameworkRunMessageThreadWork ([&] { created = procedure(); });
            return created;
        }

        template <size_t... Slots>
        static void* Wrap (void* frameworkProcedure, std::index_sequence<Slots...>)
        {
            // Kept in slot order, so the wrapper at an index calls the procedure stored at the
            // same index.
            static constexpr Procedure wrappers[] = { &Create<Slots>... };

            for (size_t slot = 0; slot < kSlots; ++slot)
            {
                // Reset for each slot, because a failed exchange overwrites it with what the slot
                // holds.
                void* expected = nullptr;

                // Claims a free slot or finds the one already holding this procedure, in one
                // atomic step. With A in slot 0, wrapping B fails there (expected becomes A), then
                // takes slot 1 and returns its wrapper; wrapping A again stops at slot 0 and uses
                // no new slot.
                if (sWrapped[slot].compare_exchange_strong (expected, frameworkProcedure) || expected == frameworkProcedure)
                    return reinterpret_cast<void*> (wrappers[slot]);
            }

            return frameworkProcedure;
        }
    };
}

AAX_VEffectDescriptor::AAX_VEffectDescriptor (IACFUnknown* pUnkHost)
{
    // Can throw when the host reports success with a null factory, so constructing a descriptor
    // may fail with an exception.
    IACFComponentFactory* factory = AAX_VUtils::QueryFactory (pUnkHost);

    if (factory != nullptr)
    {
        AAX_VUtils::CreateVersion (factory, CLSID_AAXEffectDescriptor, IID_IAAXEffectDescriptorV1, mIACFEffectDescriptor);
        // The second version is asked of the object just created, so it stays null when that
        // creation failed.
        AAX_VUtils::QueryVersion (mIACFEffectDescriptor, IID_IAAXEffectDescriptorV2, mIACFEffectDescriptorV2);
        factory->Release();
    }

    // Kept with a reference of its own, since component descriptors and property maps are created
    // from it later.
    mUnkHost = pUnkHost;

    if (mUnkHost != nullptr)
        mUnkHost->AddRef();
}

AAX_VEffectDescriptor::~AAX_VEffectDescriptor()
{
    for (auto* descriptor : mComponentDescriptors)
        delete descriptor;

    mComponentDescriptors.clear();

    for (auto* map : mPropertyMaps)
        delete map;

    mPropertyMaps.clear();

    // Each release skips a null pointer, so a descriptor that never got its host objects is
    // destroyed the same way.
    AAX_VUtils::ReleaseVersion (mIACFEffectDescriptorV2);
    AAX_VUtils::ReleaseVersion (mIACFEffectDescriptor);
    AAX_VUtils::ReleaseVersion (mUnkHost);
}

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

    // A null descriptor, or one of another class, becomes null here; the host is still called and
    // its answer is returned.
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
    // The cast selects the integer overload; without it this method would call itself without end.
    return AddCategory (static_cast<uint32_t> (inCategory));
}

AAX_Result AAX_VEffectDescriptor::AddCategoryBypassParameter (uint32_t inCategory, AAX_CParamID inParamID)
{
    return mIACFEffectDescriptor != nullptr ? mIACFEffectDescriptor->AddCategoryBypassParameter (inCategory, inParamID)
                                            : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddProcPtr (void* inProcPtr, AAX_CProcPtrID inProcID)
{
    if (mIACFEffectDescriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    // Only these two procedures create framework objects for the host; any other identifier has
    // its pointer passed on unchanged. A null pointer is not wrapped either: stored in the table
    // it would look like a free slot, and the host would receive a wrapper with nothing to call.
    const bool creates = inProcID == kAAX_ProcPtrID_Create_EffectParameters || inProcID == kAAX_ProcPtrID_Create_EffectGUI;
    return mIACFEffectDescriptor->AddProcPtr (creates && inProcPtr != nullptr ? CreationProcedures::Wrap (inProcPtr) : inProcPtr,
                                              inProcID);
}

AAX_IPropertyMap* AAX_VEffectDescriptor::NewPropertyMap()
{
    AAX_IPropertyMap* map = AAX_VPropertyMap::Create (mUnkHost);

    // A failed creation is not recorded, and the caller receives the null.
    if (map != nullptr)
        mPropertyMaps.insert (map);

    return map;
}

AAX_Result AAX_VEffectDescriptor::SetProperties (AAX_IPropertyMap* inProperties)
{
    if (mIACFEffectDescriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    // A null map is forwarded as null, leaving the host to decide what that means.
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
    // Needs the second version, so a host with only the first gets a different error from the one
    // for a missing descriptor.
    return mIACFEffectDescriptorV2 != nullptr ? mIACFEffectDescriptorV2->AddControlMIDINode (inNodeID, inNodeType, inNodeName, inChannelMask)
                                              : AAX_ERROR_UNIMPLEMENTED;
}
