// The AAX test host: loads the built RYX.aaxplugin (ModuleLibrary), starts it with a host object of
// its own (component factory, host services, description service), registers the plug-in into
// its own collection, effect descriptors, component descriptors and property maps, and records
// what the registration told it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "AAX.h"
#include "AAX_Enums.h"
#include "AAX_IACFCollection.h"
#include "AAX_IACFComponentDescriptor.h"
#include "AAX_IACFDescriptionHost.h"
#include "AAX_IACFEffectDescriptor.h"
#include "AAX_IACFFeatureInfo.h"
#include "AAX_IACFHostServices.h"
#include "AAX_IACFPropertyMap.h"
#include "HostObject.h"
#include "IACFComponentFactory.h"
#include "ModuleLibrary.h"
#include "IACFDefinition.h"

namespace aaxhost
{
    /** The seven exports of an AAX module. */
    struct ModuleExports
    {
        ACFRESULT (*registerPlugin) (IACFUnknown*, IACFPluginDefinition**) = nullptr;
        ACFRESULT (*registerComponent) (IACFUnknown*, acfUInt32, IACFComponentDefinition**) = nullptr;
        ACFRESULT (*getClassFactory) (IACFUnknown*, const acfCLSID&, const acfIID&, void**) = nullptr;
        ACFRESULT (*canUnloadNow) (IACFUnknown*) = nullptr;
        ACFRESULT (*startup) (IACFUnknown*) = nullptr;
        ACFRESULT (*shutdown) (IACFUnknown*) = nullptr;
        ACFRESULT (*getSDKVersion) (acfUInt64*) = nullptr;
    };

    /** One algorithm field as a component descriptor declared it. */
    struct FieldRecord
    {
        enum class Kind { audioIn, audioOut, bufferLength, dataIn, privateData, meters, midiNode, sideChainIn, other };
        Kind kind = Kind::other;
        uint32_t size = 0;
    };

    /** One stem configuration of an effect. */
    struct ComponentRecord
    {
        std::map<AAX_CFieldIndex, FieldRecord> fields;
        std::map<int32_t, int32_t> properties;
        AAX_CProcessProc processProc = nullptr;

        int32_t Property (AAX_EProperty id, int32_t missing = -1) const
        {
            const auto found = properties.find (id);
            return found != properties.end() ? found->second : missing;
        }
    };

    struct EffectRecord
    {
        std::string identifier;
        std::vector<std::string> names;
        std::vector<uint32_t> categories;
        std::map<AAX_CProcPtrID, void*> procs;
        std::vector<ComponentRecord> components;
    };

    struct RegistrationRecord
    {
        std::string manufacturer;
        std::vector<std::string> packageNames;
        uint32_t packageVersion = 0;
        std::vector<EffectRecord> effects;
    };

    /** A trace or assertion report the module sent to the host services. */
    struct Report { int32_t priority; std::string text; };

    /** The host object handed to the module's exports. */
    class Host : public HostObject,
                 public IACFComponentFactory,
                 public AAX_IACFDescriptionHost
    {
    public:
        Host();
        ~Host() override;

        ACFRESULT QueryInterface (const acfIID& iid, void** out) override { return core.Query (iid, out); }
        acfUInt32 AddRef() override  { return static_cast<acfUInt32> (++core.refs); }
        acfUInt32 Release() override { return static_cast<acfUInt32> (--core.refs); }

        IACFUnknown* Unknown() { return static_cast<IACFComponentFactory*> (this); }

        ACFRESULT CreateInstance (const acfCLSID& clsid, IACFUnknown* outer, const acfIID& iid, void** out) override;
        AAX_Result AcquireFeatureProperties (const AAX_Feature_UID& feature, IACFUnknown** out) override;

        /** Loads the module, resolving the seven exports; false with a message on failure. */
        bool Load (const std::string& path, std::string& error);
        /** Unloads the module. */
        void Unload();
        const ModuleExports& Exports() const { return exports; }
        /** Every name the loaded module exports. */
        std::set<std::string> ExportedNames() const { return library.ExportedNames(); }

        /** Calls ACFRegisterPlugin and records what the description did. */
        ACFRESULT Register (RegistrationRecord& record);

        /** Host objects the module still holds references to (after everything was let go, 0). */
        int OutstandingReferences() const;

        std::vector<Report> Traces() const;
        std::vector<Report> Asserts() const;

        class Services;
        class Collection;
        class EffectDescriptor;
        class ComponentDescriptor;
        class PropertyMap;

        /** The host's own object behind an interface pointer the module passed back, or null. */
        template <class T>
        T* Find (IACFUnknown* itf) const;

    private:
        template <class T> T* Make();

        ModuleLibrary library;
        ModuleExports exports;
        std::vector<std::unique_ptr<HostObject>> objects;
        mutable std::mutex lock;
        Services* services = nullptr;
        Collection* collection = nullptr;
    };
}
