#include "AaxHost.h"

#include <algorithm>
#include <cstring>

#include "AAX_Errors.h"
#include "AAX_UIDs.h"

namespace aaxhost
{
    //==============================================================================
    class Host::Services : public HostObject, public AAX_IACFHostServices_V3
    {
    public:
        ACF_UNKNOWN_FROM (core)

        Services()
        {
            // Each interface version is offered under its own id, and the cast picks the matching
            // base part of the object. That address can differ from the object's own, because
            // HostObject is a base as well.
            core.Offer (IID_IAAXHostServicesV1, static_cast<AAX_IACFHostServices*> (this));
            core.Offer (IID_IAAXHostServicesV2, static_cast<AAX_IACFHostServices_V2*> (this));
            core.Offer (IID_IAAXHostServicesV3, static_cast<AAX_IACFHostServices_V3*> (this));
        }

        // The line number is dropped here and 0 is filed, whereas HandleAssertFailure below files
        // its line in the same slot. A reader of the asserts list can't treat that number as a
        // priority.
        AAX_Result Assert (const char*, int32_t, const char* note) override { return Add (asserts, 0, note); }
        AAX_Result Trace (int32_t priority, const char* message) override   { return Add (traces, priority, message); }
        AAX_Result StackTrace (int32_t priority, int32_t, const char* message) override { return Add (traces, priority, message); }
        AAX_Result HandleAssertFailure (const char*, int32_t line, const char* note, int32_t) override { return Add (asserts, line, note); }

        // Guards both lists. It is public because Host::Traces and Host::Asserts lock it from
        // outside while they copy.
        std::mutex lock;
        std::vector<Report> traces, asserts;

    private:
        // Shared by all four entry points, so the lock is taken in one place. A null text is filed
        // as an empty one, so the report still appears in the list.
        AAX_Result Add (std::vector<Report>& to, int32_t priority, const char* text)
        {
            const std::lock_guard<std::mutex> guard (lock);
            to.push_back ({ priority, text != nullptr ? text : "" });
            return AAX_SUCCESS;
        }
    };

    //==============================================================================
    class Host::PropertyMap : public HostObject, public AAX_IACFPropertyMap_V3
    {
    public:
        ACF_UNKNOWN_FROM (core)

        PropertyMap()
        {
            core.Offer (IID_IAAXPropertyMapV1, static_cast<AAX_IACFPropertyMap*> (this));
            core.Offer (IID_IAAXPropertyMapV2, static_cast<AAX_IACFPropertyMap_V2*> (this));
            core.Offer (IID_IAAXPropertyMapV3, static_cast<AAX_IACFPropertyMap_V3*> (this));
        }

        // Returns 1 when the property exists and 0 otherwise. On 0 the caller's variable is left
        // as it was, so the return value has to be checked before the variable is used.
        AAX_CBoolean GetValue (AAX_EProperty id, AAX_CPropertyValue* out) const override
        {
            const auto found = values.find (id);

            if (found == values.end() || out == nullptr)
                return 0;

            *out = found->second;
            return 1;
        }

        // Adding an id twice keeps the later value.
        AAX_Result AddProperty (AAX_EProperty id, AAX_CPropertyValue value) override { values[id] = value; return AAX_SUCCESS; }
        AAX_Result RemoveProperty (AAX_EProperty id) override                       { values.erase (id); return AAX_SUCCESS; }
        // Array properties are accepted but not kept, so the getter below answers 0 for every id.
        AAX_Result AddPropertyWithIDArray (AAX_EProperty, const AAX_CTypeID*, uint32_t) override { return AAX_SUCCESS; }
        AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty, const AAX_CTypeID**, uint32_t*) const override { return 0; }

        AAX_CBoolean GetPointerValue (AAX_EProperty id, const void** out) const override
        {
            const auto found = pointers.find (id);

            if (found == pointers.end() || out == nullptr)
                return 0;

            *out = found->second;
            return 1;
        }

        // Stores the address alone, so what it points to must outlive any reader of this map.
        AAX_Result AddPointerProperty (AAX_EProperty id, const void* value) override { pointers[id] = value; return AAX_SUCCESS; }

        // Kept apart from the pointers, so one id can hold an entry in each map. This is the map
        // that AddProcessProc_Native copies into a component.
        std::map<int32_t, int32_t> values;
        std::map<int32_t, const void*> pointers;
    };

    //==============================================================================
    class Host::ComponentDescriptor : public HostObject, public AAX_IACFComponentDescriptor_V3
    {
    public:
        ACF_UNKNOWN_FROM (core)

        explicit ComponentDescriptor (Host& h) : host (h)
        {
            core.Offer (IID_IAAXComponentDescriptorV1, static_cast<AAX_IACFComponentDescriptor*> (this));
            core.Offer (IID_IAAXComponentDescriptorV2, static_cast<AAX_IACFComponentDescriptor_V2*> (this));
            core.Offer (IID_IAAXComponentDescriptorV3, static_cast<AAX_IACFComponentDescriptor_V3*> (this));
        }

        using Kind = FieldRecord::Kind;

        // Resets the whole record, meaning the fields as well as the process proc and its
        // properties.
        AAX_Result Clear() override                                                  { record = {}; return AAX_SUCCESS; }
        AAX_Result AddReservedField (AAX_CFieldIndex i, uint32_t) override          { return Field (i, Kind::other); }
        AAX_Result AddAudioIn (AAX_CFieldIndex i) override                           { return Field (i, Kind::audioIn); }
        AAX_Result AddAudioOut (AAX_CFieldIndex i) override                          { return Field (i, Kind::audioOut); }
        // Reports success without adding a field, so the index does not show up in the record.
        AAX_Result AddAuxOutputStem (AAX_CFieldIndex, int32_t, const char*) override { return AAX_SUCCESS; }
        AAX_Result AddSideChainIn (AAX_CFieldIndex i) override                       { return Field (i, Kind::sideChainIn); }
        AAX_Result AddAudioBufferLength (AAX_CFieldIndex i) override                 { return Field (i, Kind::bufferLength); }
        AAX_Result AddSampleRate (AAX_CFieldIndex i) override                        { return Field (i, Kind::other); }
        AAX_Result AddClock (AAX_CFieldIndex i) override                             { return Field (i, Kind::other); }
        // Data ports and private data pass their size on; the other kinds fall back to Field's
        // default of 0.
        AAX_Result AddDataInPort (AAX_CFieldIndex i, uint32_t size, int32_t) override { return Field (i, Kind::dataIn, size); }
        AAX_Result AddMeters (AAX_CFieldIndex i, const AAX_CTypeID*, uint32_t) override { return Field (i, Kind::meters); }
        // The size must not be negative: the cast would turn -1 into 4294967295.
        AAX_Result AddPrivateData (AAX_CFieldIndex i, int32_t size, uint32_t) override { return Field (i, Kind::privateData, static_cast<uint32_t> (size)); }
        AAX_Result AddMIDINode (AAX_CFieldIndex i, AAX_EMIDINodeType, const char*, uint32_t) override { return Field (i, Kind::midiNode); }
        AAX_Result AddDMAInstance (AAX_CFieldIndex i, int32_t) override              { return Field (i, Kind::other); }
        AAX_Result AddTemporaryData (AAX_CFieldIndex i, uint32_t) override           { return Field (i, Kind::other); }
        AAX_Result AddProcessProc (IACFUnknown*, AAX_CSelector*, int32_t) override   { return AAX_ERROR_UNIMPLEMENTED; }

        // One proc is kept per component, so a second call replaces the first. The instance-init
        // and background procs are not recorded.
        AAX_Result AddProcessProc_Native (AAX_CProcessProc proc, IACFUnknown* properties, AAX_CInstanceInitProc,
                                          AAX_CBackgroundProc, AAX_CSelector* outProcID) override
        {
            record.processProc = proc;

            // Copies the values as they are now, so later changes to the map don't reach this
            // component. If the pointer is null or is not one of this host's property maps, the
            // properties already in the record stay.
            if (auto* map = host.Find<PropertyMap> (properties))
                record.properties = map->values;

            // Since one proc is kept, the id handed out is a constant 1.
            if (outProcID != nullptr)
                *outProcID = 1;

            return AAX_SUCCESS;
        }

        AAX_Result AddProcessProc_TI (const char*, const char*, IACFUnknown*, const char*, const char*, AAX_CSelector*) override
        {
            return AAX_ERROR_UNIMPLEMENTED;
        }

        ComponentRecord record;

    private:
        // Describing the same index again overwrites the earlier kind and size, so the last call
        // counts.
        AAX_Result Field (AAX_CFieldIndex index, Kind kind, uint32_t size = 0)
        {
            record.fields[index] = { kind, size };
            return AAX_SUCCESS;
        }

        Host& host;
    };

    //==============================================================================
    class Host::EffectDescriptor : public HostObject, public AAX_IACFEffectDescriptor_V2
    {
    public:
        ACF_UNKNOWN_FROM (core)

        explicit EffectDescriptor (Host& h) : host (h)
        {
            core.Offer (IID_IAAXEffectDescriptorV1, static_cast<AAX_IACFEffectDescriptor*> (this));
            core.Offer (IID_IAAXEffectDescriptorV2, static_cast<AAX_IACFEffectDescriptor_V2*> (this));
        }

        // Takes a snapshot of the component. Fields or procs added to the descriptor after this
        // call do not reach the effect, and a null pointer or an object of another type gives an
        // error and adds nothing.
        AAX_Result AddComponent (IACFUnknown* component) override
        {
            auto* descriptor = host.Find<ComponentDescriptor> (component);

            if (descriptor == nullptr)
                return AAX_ERROR_NULL_OBJECT;

            record.components.push_back (descriptor->record);
            return AAX_SUCCESS;
        }

        AAX_Result AddName (const char* name) override                                     { record.names.emplace_back (name); return AAX_SUCCESS; }
        AAX_Result AddCategory (uint32_t category) override                                { record.categories.push_back (category); return AAX_SUCCESS; }
        AAX_Result AddCategoryBypassParameter (uint32_t, AAX_CParamID) override            { return AAX_SUCCESS; }
        // Procs are keyed by id, so registering an id again replaces the earlier pointer, while
        // names and categories pile up in call order.
        AAX_Result AddProcPtr (void* proc, AAX_CProcPtrID id) override                     { record.procs[id] = proc; return AAX_SUCCESS; }
        AAX_Result SetProperties (IACFUnknown*) override                                   { return AAX_SUCCESS; }
        AAX_Result AddResourceInfo (AAX_EResourceType, const char*) override               { return AAX_SUCCESS; }
        AAX_Result AddMeterDescription (AAX_CTypeID, const char*, IACFUnknown*) override   { return AAX_SUCCESS; }
        AAX_Result AddControlMIDINode (AAX_CTypeID, AAX_EMIDINodeType, const char*, uint32_t) override { return AAX_SUCCESS; }

        EffectRecord record;

    private:
        Host& host;
    };

    //==============================================================================
    class PluginDefinitionObject : public HostObject, public IACFPluginDefinition
    {
    public:
        ACF_UNKNOWN_FROM (core)

        PluginDefinitionObject() { core.Offer (IID_IACFPluginDefinition, static_cast<IACFPluginDefinition*> (this)); }

        // Attributes are accepted and discarded, which is why the two lookups below answer that
        // the id is unknown.
        ACFRESULT DefineAttribute (const acfUID&, acfUInt32, const void*, acfUInt32) override { return AAX_SUCCESS; }
        ACFRESULT GetAttributeDataType (const acfUID&, const acfUID&, acfUInt32*) override  { return AAX_ERROR_UNKNOWN_ID; }
        ACFRESULT CopyAttribute (const acfUID&, acfUInt32, void*, acfUInt32) override        { return AAX_ERROR_UNKNOWN_ID; }
    };

    // Writes out the three reference-counting methods instead of using the macro, because
    // QueryInterface has to send one interface id to a different object.
    class Host::Collection : public HostObject, public AAX_IACFCollection
    {
    public:
        explicit Collection (Host& h) : host (h)
        {
            core.Offer (IID_IAAXCollectionV1, static_cast<AAX_IACFCollection*> (this));
        }

        // The plug-in definition is a separate object with its own count.
        ACFRESULT QueryInterface (const acfIID& iid, void** out) override
        {
            // The reference taken here is counted on the definition's own core, so the matching
            // Release must go through the definition pointer and not through the collection.
            if (iid == IID_IACFPluginDefinition)
                return definition.QueryInterface (iid, out);

            return core.Query (iid, out);
        }

        acfUInt32 AddRef() override  { return static_cast<acfUInt32> (++core.refs); }
        // Reaching zero deletes nothing, because the Host owns the object. The record can
        // therefore still be read after the module has let go of the collection.
        acfUInt32 Release() override { return static_cast<acfUInt32> (--core.refs); }

        AAX_Result Reserved3() override { return AAX_SUCCESS; }
        AAX_Result Reserved4() override { return AAX_SUCCESS; }
        AAX_Result Reserved5() override { return AAX_SUCCESS; }
        AAX_Result Reserved6() override { return AAX_SUCCESS; }

        AAX_Result AddEffect (const char* id, IACFUnknown* descriptor) override
        {
            auto* effect = host.Find<EffectDescriptor> (descriptor);

            if (effect == nullptr || id == nullptr)
                return AAX_ERROR_NULL_OBJECT;

            // The identifier is set on the copy and not on the descriptor. One descriptor added as
            // "a" and then as "b" gives two records that differ in their identifier.
            record.effects.push_back (effect->record);
            record.effects.back().identifier = id;
            return AAX_SUCCESS;
        }

        AAX_Result SetManufacturerName (const char* name) override { record.manufacturer = name; return AAX_SUCCESS; }
        AAX_Result AddPackageName (const char* name) override      { record.packageNames.emplace_back (name); return AAX_SUCCESS; }
        AAX_Result SetPackageVersion (uint32_t version) override   { record.packageVersion = version; return AAX_SUCCESS; }
        AAX_Result SetProperties (IACFUnknown*) override           { return AAX_SUCCESS; }

        RegistrationRecord record;
        PluginDefinitionObject definition;

    private:
        Host& host;
    };

    /** Stem-format support: the host knows every format. */
    class FeatureInfoObject : public HostObject, public AAX_IACFFeatureInfo
    {
    public:
        ACF_UNKNOWN_FROM (core)

        FeatureInfoObject() { core.Offer (IID_IAAXFeatureInfoV1, static_cast<AAX_IACFFeatureInfo*> (this)); }

        AAX_Result SupportLevel (AAX_ESupportLevel& level) const override { level = AAX_eSupportLevel_Supported; return AAX_SUCCESS; }
        // Clears the output before failing, so the caller is not left holding an old pointer.
        AAX_Result AcquireProperties (IACFUnknown** out) override         { *out = nullptr; return AAX_ERROR_NULL_OBJECT; }
    };

    //==============================================================================
    Host::Host()
    {
        core.Offer (IID_IACFComponentFactory, static_cast<IACFComponentFactory*> (this));
        core.Offer (IID_IAAXDescriptionHostV1, static_cast<AAX_IACFDescriptionHost*> (this));
        // Made up front because CreateInstance, Traces and Asserts use this pointer without
        // checking it.
        services = Make<Services>();
    }

    Host::~Host()
    {
        // The destructor body runs before the members are destroyed, so the host objects still
        // exist if the module's own teardown releases interfaces while the library closes.
        Unload();
    }

    // Builds an object, stores it in the list and returns a plain pointer that the caller must not
    // delete. Passing the Host in is decided by whether T has a constructor for it:
    // EffectDescriptor does, PropertyMap doesn't.
    template <class T>
    T* Host::Make()
    {
        std::unique_ptr<T> object;

        // This has to be decided at compile time. With an ordinary if, both branches would have to
        // compile for each T, and PropertyMap can't be built from a Host.
        if constexpr (std::is_constructible_v<T, Host&>)
            object = std::make_unique<T> (*this);
        else
            object = std::make_unique<T>();

        // Read before the move below, which leaves the unique_ptr empty.
        auto* raw = object.get();
        const std::lock_guard<std::mutex> guard (lock);
        objects.push_back (std::move (object));
        return raw;
    }

    // Scans the list for an object that is of type T and also hands out this interface pointer. A
    // component descriptor passed where an effect is expected fails the cast and yields null. The
    // mutex is not recursive, so callers must not hold it already.
    template <class T>
    T* Host::Find (IACFUnknown* itf) const
    {
        if (itf == nullptr)
            return nullptr;

        const std::lock_guard<std::mutex> guard (lock);

        // The module passes back one of the object's interfaces.
        for (const auto& object : objects)
            if (auto* candidate = dynamic_cast<T*> (object.get()); candidate != nullptr && candidate->core.Hands (itf))
                return candidate;

        return nullptr;
    }

    // Services is one shared object, while each other class id creates a new object per call. The
    // outer object is ignored.
    ACFRESULT Host::CreateInstance (const acfCLSID& clsid, IACFUnknown*, const acfIID& iid, void** out)
    {
        if (clsid == CLSID_AAXHostServices)      return services->QueryInterface (iid, out);
        // Remembers the newest collection, which is where Register later reads the record from.
        if (clsid == CLSID_AAXCollection)        return (collection = Make<Collection>())->QueryInterface (iid, out);
        if (clsid == CLSID_AAXEffectDescriptor)  return Make<EffectDescriptor>()->QueryInterface (iid, out);
        if (clsid == CLSID_AAXComponentDescriptor) return Make<ComponentDescriptor>()->QueryInterface (iid, out);
        if (clsid == CLSID_AAXPropertyMap)       return Make<PropertyMap>()->QueryInterface (iid, out);

        if (out != nullptr)
            *out = nullptr;

        return ACF_E_NOINTERFACE;
    }

    // Answers each feature id alike, with a newly made info object.
    AAX_Result Host::AcquireFeatureProperties (const AAX_Feature_UID&, IACFUnknown** out)
    {
        return Make<FeatureInfoObject>()->QueryInterface (IID_IAAXFeatureInfoV1, reinterpret_cast<void**> (out));
    }

    bool Host::Load (const std::string& path, std::string& error)
    {
        if (! library.Open (path, error))
            return false;

        auto resolve = [&] (auto& function, const char* name)
        {
            function = reinterpret_cast<std::remove_reference_t<decltype (function)>> (library.Symbol (name));

            if (function == nullptr)
                error += std::string ("missing export ") + name + "; ";
        };

        resolve (exports.registerPlugin, "ACFRegisterPlugin");
        resolve (exports.registerComponent, "ACFRegisterComponent");
        resolve (exports.getClassFactory, "ACFGetClassFactory");
        resolve (exports.canUnloadNow, "ACFCanUnloadNow");
        resolve (exports.startup, "ACFStartup");
        resolve (exports.shutdown, "ACFShutdown");
        resolve (exports.getSDKVersion, "ACFGetSDKVersion");
        return error.empty();
    }

    void Host::Unload()
    {
        library.Close();
        exports = {};
    }

    // Needs a successful Load first, as the export is called unchecked. The record is copied
    // whenever a collection exists, even if the module reports failure, so look at the result as
    // well; without a collection the caller's record is left alone.
    ACFRESULT Host::Register (RegistrationRecord& record)
    {
        IACFPluginDefinition* definition = nullptr;
        const ACFRESULT result = exports.registerPlugin (Unknown(), &definition);

        if (collection != nullptr)
            record = collection->record;

        if (definition != nullptr)
            definition->Release(); // the host is done with it

        return result;
    }

    // Sums the Host's own count and that of each object in the list. With the Host at 1 and two
    // objects at 2 and 0, the answer is 3.
    int Host::OutstandingReferences() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        int total = core.refs;

        for (const auto& object : objects)
            total += object->core.refs;

        return total;
    }

    std::vector<Report> Host::Traces() const
    {
        // Takes the services lock and not the Host's, since that is the one Add holds while
        // writing. The copy is made before the guard lets go, so the caller's list no longer
        // changes.
        const std::lock_guard<std::mutex> guard (services->lock);
        return services->traces;
    }

    std::vector<Report> Host::Asserts() const
    {
        const std::lock_guard<std::mutex> guard (services->lock);
        return services->asserts;
    }
}
