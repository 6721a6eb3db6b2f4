/*
 * Drives the AAX library's descriptor wrappers against a fake host and checks what reaches the
 * host and what is released. A test registers recording fakes under class IDs, builds a wrapper
 * from the host's unknown, calls it and compares the fakes' lists with the expected calls. The
 * component, map and effect fakes offer the first version of their interfaces alone, so calls that
 * belong to a later version have to report that they are unimplemented. The fakes store the
 * pointers they receive without taking references, which leaves their reference counts to show
 * what the wrappers hold; the wrappers must be gone before a count is compared with zero.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AAX_Errors.h"
#include "AAX_IACFComponentDescriptor.h"
#include "AAX_IACFEffectDescriptor.h"
#include "AAX_IACFPropertyMap.h"
#include "AAX_VCollection.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VPropertyMap.h"
#include "FakeHost.h"
#include "FrameworkHooksStub.h"

namespace
{
    /** A first-version component descriptor: records the process procedures it is given. */
    class FakeComponentDescriptor : public AAX_IACFComponentDescriptor
    {
    public:
        ACF_UNKNOWN_FROM (core)

        FakeComponentDescriptor() { core.Offer (IID_IAAXComponentDescriptorV1, static_cast<AAX_IACFComponentDescriptor*> (this)); }

        AAX_Result Clear() override { return 0; }
        AAX_Result AddReservedField (AAX_CFieldIndex, uint32_t) override { return 0; }
        // Inputs and outputs share one list, which keeps the order in which the indices arrived
        // across both calls.
        AAX_Result AddAudioIn (AAX_CFieldIndex index) override { fields.push_back (index); return 0; }
        AAX_Result AddAudioOut (AAX_CFieldIndex index) override { fields.push_back (index); return 0; }
        AAX_Result AddAuxOutputStem (AAX_CFieldIndex, int32_t, const char[]) override { return 0; }
        AAX_Result AddSideChainIn (AAX_CFieldIndex) override { return 0; }
        AAX_Result AddAudioBufferLength (AAX_CFieldIndex) override { return 0; }
        AAX_Result AddSampleRate (AAX_CFieldIndex) override { return 0; }
        AAX_Result AddClock (AAX_CFieldIndex) override { return 0; }
        // Writes the same lastSize as AddPrivateData, so a test has to read it before the next
        // call of either kind.
        AAX_Result AddDataInPort (AAX_CFieldIndex, uint32_t size, int32_t) override { lastSize = size; return 0; }
        AAX_Result AddMeters (AAX_CFieldIndex, const AAX_CTypeID*, uint32_t) override { return 0; }
        AAX_Result AddPrivateData (AAX_CFieldIndex, int32_t size, uint32_t) override { lastSize = static_cast<uint32_t> (size); return 0; }
        AAX_Result AddMIDINode (AAX_CFieldIndex, AAX_EMIDINodeType, const char[], uint32_t) override { return 0; }
        AAX_Result AddDMAInstance (AAX_CFieldIndex, int32_t) override { return 0; }

        // Records the call before it answers: even when nativeResult makes the host refuse, the
        // procedure and its map are in the lists and outID has been written. The vectors grow
        // together, so one index describes one call in both.
        AAX_Result AddProcessProc_Native (AAX_CProcessProc proc, IACFUnknown* properties, AAX_CInstanceInitProc,
                                          AAX_CBackgroundProc, AAX_CSelector* outID) override
        {
            nativeProcs.push_back (proc);
            // Kept for comparing identities; no reference is taken, so it must not be used once
            // the map may be gone.
            nativeMaps.push_back (properties);
            // 77 marks an ID handed out for a native procedure and 88 one for a TI procedure, so a
            // test can tell from the returned list which call filled which slot.
            if (outID != nullptr) *outID = 77;
            return nativeResult;
        }

        AAX_Result AddProcessProc_TI (const char file[], const char proc[], IACFUnknown*, const char[], const char[], AAX_CSelector* outID) override
        {
            // A std::string must not be built from a null pointer, so a missing name becomes "-";
            // a call with neither name is logged as "-:-".
            tiProcs.emplace_back (std::string (file != nullptr ? file : "-") + ":" + (proc != nullptr ? proc : "-"));
            if (outID != nullptr) *outID = 88;
            return 0;
        }

        // Starts at zero references because the object is owned by the test and not by a count. A
        // count of zero after the wrappers are destroyed means that each reference they took was
        // given back.
        AcfRefCore core;
        std::vector<AAX_CFieldIndex> fields;
        uint32_t lastSize = 0;
        std::vector<AAX_CProcessProc> nativeProcs;
        std::vector<IACFUnknown*> nativeMaps;
        std::vector<std::string> tiProcs;
        // What the next native registrations answer; a test sets it to a non-zero value to play a
        // host that refuses.
        AAX_Result nativeResult = 0;
    };

    /** A first-version property map (pointer properties therefore stay in the wrapper). */
    class FirstVersionMap : public AAX_IACFPropertyMap
    {
    public:
        ACF_UNKNOWN_FROM (core)

        FirstVersionMap() { core.Offer (IID_IAAXPropertyMapV1, static_cast<AAX_IACFPropertyMap*> (this)); }

        // A missing property answers 0 and leaves *out as it was, so the caller has to look at the
        // result before the value.
        AAX_CBoolean GetValue (AAX_EProperty id, AAX_CPropertyValue* out) const override
        {
            const auto found = values.find (id);
            if (found == values.end()) return 0;
            *out = found->second;
            return 1;
        }

        // A second value for the same property replaces the first, and both calls report success.
        AAX_Result AddProperty (AAX_EProperty id, AAX_CPropertyValue value) override { values[id] = value; return 0; }
        AAX_Result RemoveProperty (AAX_EProperty id) override { values.erase (id); return 0; }

        AcfRefCore core;
        std::map<int32_t, AAX_CPropertyValue> values;
    };

    // Does nothing because it is never run here: the tests need an address that they can recognise
    // when it arrives at the host.
    void AAX_CALLBACK NativeProcess (void* const[], const void*) {}

    // A host that knows the two classes a component description needs. Registration waits for the
    // constructor body, when descriptor and map, declared after host, have been built.
    struct DescriptorHost
    {
        DescriptorHost()
        {
            host.Register (CLSID_AAXComponentDescriptor, &descriptor);
            host.Register (CLSID_AAXPropertyMap, &map);
        }

        fake::Host host;
        // Handed out for the component descriptor class, so what any wrapper on this host forwards
        // ends up in these lists.
        FakeComponentDescriptor descriptor;
        FirstVersionMap map; // every map of this host is this one host object
    };

    // Checks plain forwarding, a call from a later interface version, the handover of a typed
    // procedure with its map, the release of references and a wrapper without a host.
    TEST (VComponentDescriptor, FirstVersionHostForwardsAndMissesLaterSlots)
    {
        DescriptorHost h;
        {
            // The inner scope ends the wrapper's life, and with it that of the map it made, before
            // the counts below are read.
            AAX_VComponentDescriptor descriptor (h.host.Unknown());
            EXPECT_EQ (descriptor.AddAudioIn (0), 0);
            EXPECT_EQ (descriptor.AddAudioOut (1), 0);
            EXPECT_EQ (descriptor.AddDataInPort (3, sizeof (int32_t)), 0);
            // The wrapper passes the size through unchanged: sizeof (int32_t) is 4.
            EXPECT_EQ (h.descriptor.lastSize, 4u);
            EXPECT_EQ (h.descriptor.fields, (std::vector<AAX_CFieldIndex> { 0, 1 }));
            // The fake offers no interface that has this slot, so the error comes from the wrapper
            // and nothing reaches the host.
            EXPECT_EQ (descriptor.AddTemporaryData (2, 8), AAX_ERROR_UNIMPLEMENTED);

            // JUCE hands over a procedure typed on its own context.
            struct Context { float** in; };
            // A lambda without captures converts to a plain function pointer, here one whose first
            // parameter is an array of Context pointers instead of void pointers.
            void (AAX_CALLBACK* typed) (Context* const[], const void*) = [] (Context* const[], const void*) {};
            AAX_IPropertyMap* map = descriptor.NewPropertyMap();
            ASSERT_NE (map, nullptr);
            // Calling through the interface accepts the typed pointer as it is, without a cast at
            // the call.
            EXPECT_EQ (static_cast<AAX_IComponentDescriptor&> (descriptor).AddProcessProc_Native (typed, map), 0);
            ASSERT_EQ (h.descriptor.nativeMaps.size(), 1u);
            // The host must receive its own map object and not the wrapper that NewPropertyMap
            // returned. Both sides are compared as IACFUnknown pointers, since the fake stored the
            // map as one.
            EXPECT_EQ (h.descriptor.nativeMaps[0], static_cast<IACFUnknown*> (static_cast<AAX_IACFPropertyMap*> (&h.map)));
        }

        // A count above zero here would mean that the wrapper, or the map it created, had kept a
        // reference beyond its own life.
        EXPECT_EQ (h.descriptor.core.refs, 0);
        EXPECT_EQ (h.map.core.refs, 0);
        EXPECT_EQ (h.host.core.refs, 0);

        // With no host object behind it the wrapper can still be built and called: additions
        // report a null object, and no property map is made.
        AAX_VComponentDescriptor none (nullptr);
        EXPECT_EQ (none.AddAudioIn (0), AAX_ERROR_NULL_OBJECT);
        EXPECT_EQ (none.NewPropertyMap(), nullptr);
    }

    // The returned ID list ends with a 0, and the capacity has to include it. One native procedure
    // gives 77 and the mark, so two slots are the least that succeeds.
    TEST (VComponentDescriptor, ProcessProceduresFromAMapNeedRoomForTheEndMark)
    {
        // written is the whole three-element array after the call, which also shows the slots that
        // must stay untouched.
        struct Case { int32_t capacity; AAX_Result result; std::vector<AAX_CSelector> written; };
        const Case cases[] = {
            { 1, AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW, { 9, 9, 9 } },
            { 2, AAX_SUCCESS,                        { 77, 0, 9 } },
            { 3, AAX_SUCCESS,                        { 77, 0, 9 } },
        };

        for (const auto& c : cases)
        {
            // A new host for each case keeps the recorded lists apart, so the count of one below
            // belongs to this case alone.
            DescriptorHost h;
            AAX_VComponentDescriptor descriptor (h.host.Unknown());
            AAX_IPropertyMap* map = descriptor.NewPropertyMap();
            ASSERT_NE (map, nullptr);
            map->AddProperty (AAX_eProperty_PlugInID_Native, 0x6A636262);
            // Goes through the wrapper's own map because the first-version host map has no call
            // for pointers; AddProcessProc later has to find the procedure there.
            ASSERT_EQ (map->AddPointerProperty (AAX_eProperty_NativeProcessProc, reinterpret_cast<const void*> (&NativeProcess)), 0);

            // The nines are filler that differs from both the ID 77 and the end mark 0, so a
            // written slot can be told from an untouched one.
            std::vector<AAX_CSelector> ids { 9, 9, 9 };
            EXPECT_EQ (descriptor.AddProcessProc (map, ids.data(), c.capacity), c.result) << c.capacity;
            EXPECT_EQ (ids, c.written) << c.capacity;
            // Holds for the overflow case too: the host has already been given the procedure when
            // the list turns out too short.
            ASSERT_EQ (h.descriptor.nativeProcs.size(), 1u);
            EXPECT_EQ (reinterpret_cast<void*> (h.descriptor.nativeProcs[0]), reinterpret_cast<void*> (&NativeProcess));
        }
    }

    // The map names a native and a TI plug-in ID but no procedures. Each absent value is traced
    // and the registration still goes to the host, while an error from the host ends the run.
    TEST (VComponentDescriptor, MissingProceduresAreTracedAndTheHostsRefusalEndsIt)
    {
        // Collects the library's traces for this test. Declared first, it is destroyed last and so
        // is still in place while the wrapper and the host go away.
        fake::ScopedHostServices scoped;
        DescriptorHost h;
        AAX_VComponentDescriptor descriptor (h.host.Unknown());
        AAX_IPropertyMap* map = descriptor.NewPropertyMap();
        // An AudioSuite ID without a native one is enough for the native registration, which
        // yields 77 below.
        map->AddProperty (AAX_eProperty_PlugInID_AudioSuite, 1);
        map->AddProperty (AAX_eProperty_PlugInID_TI, 2);

        AAX_CSelector ids[4] = {};
        EXPECT_EQ (descriptor.AddProcessProc (map, ids, 4), 0);
        // The native ID comes first, then the TI one, then the end mark: 77, 88, 0 in an array of
        // four.
        EXPECT_EQ (ids[0], 77u);
        EXPECT_EQ (ids[1], 88u);
        EXPECT_EQ (ids[2], 0u);
        EXPECT_EQ (h.descriptor.tiProcs, (std::vector<std::string> { "-:-" }));

        const std::vector<std::string> expectedTraces {
            "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_NativeProcessProc",
            "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIDLLFileName",
            "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIProcessProc" };
        // Stops the test on a wrong count, because the loop indexes traces by the size of the
        // expected list.
        ASSERT_EQ (scoped.services.traces.size(), expectedTraces.size());

        for (size_t i = 0; i < expectedTraces.size(); ++i)
        {
            EXPECT_EQ (scoped.services.traces[i].first, 0x08000000);
            EXPECT_EQ (scoped.services.traces[i].second, expectedTraces[i]);
        }

        // The fake is changed between two calls on the same map. -7 must come back unaltered, and
        // the single TI entry is the one left from the first call.
        h.descriptor.nativeResult = -7;
        EXPECT_EQ (descriptor.AddProcessProc (map, ids, 4), -7);
        EXPECT_EQ (h.descriptor.tiProcs.size(), 1u) << "a refused native procedure stops before the TI one";

        EXPECT_EQ (descriptor.AddProcessProc (nullptr, ids, 4), AAX_ERROR_NULL_OBJECT);
    }
}

namespace
{
    /** A first-version effect descriptor: remembers the component objects it receives. */
    class FakeEffectDescriptor : public AAX_IACFEffectDescriptor
    {
    public:
        ACF_UNKNOWN_FROM (core)

        FakeEffectDescriptor() { core.Offer (IID_IAAXEffectDescriptorV1, static_cast<AAX_IACFEffectDescriptor*> (this)); }

        // Stores the pointer without a reference, so the list shows which object arrived but does
        // not keep it alive.
        AAX_Result AddComponent (IACFUnknown* component) override               { components.push_back (component); return 0; }
        AAX_Result AddName (const char* name) override                          { names.emplace_back (name); return 0; }
        AAX_Result AddCategory (uint32_t category) override                     { categories.push_back (category); return 0; }
        AAX_Result AddCategoryBypassParameter (uint32_t, AAX_CParamID) override { return 0; }
        // Both lists grow by one on each call, null procedures included, so procs[i] and
        // procIDs[i] describe the same call.
        AAX_Result AddProcPtr (void* proc, AAX_CProcPtrID id) override          { procIDs.push_back (id); procs.push_back (proc); return 0; }
        AAX_Result SetProperties (IACFUnknown*) override                        { return 0; }
        AAX_Result AddResourceInfo (AAX_EResourceType, const char*) override    { return 0; }
        AAX_Result AddMeterDescription (AAX_CTypeID, const char*, IACFUnknown*) override { return 0; }

        AcfRefCore core;
        std::vector<IACFUnknown*> components;
        std::vector<std::string> names;
        std::vector<uint32_t> categories;
        std::vector<AAX_CProcPtrID> procIDs;
        std::vector<void*> procs;
    };

    class RecordingCollection : public fake::Collection
    {
    public:
        AAX_Result AddEffect (const char* id, IACFUnknown* descriptor) override
        {
            // Noted before the base class handles the effect, so the pointer is recorded whatever
            // the base answers.
            descriptors.push_back (descriptor);
            return fake::Collection::AddEffect (id, descriptor);
        }

        std::vector<IACFUnknown*> descriptors;
    };

    // Wrappers handed back to the library are replaced by the host objects they stand for.
    TEST (VEffectDescriptor, PassesTheHostObjectsOfWrappersAndMissesItsSecondVersion)
    {
        DescriptorHost h;
        FakeEffectDescriptor effect;
        RecordingCollection collection;
        // Added to the two classes DescriptorHost registers, so that one host can serve the
        // collection, the effect and the component.
        h.host.Register (CLSID_AAXEffectDescriptor, &effect);
        h.host.Register (CLSID_AAXCollection, &collection);

        {
            // The chain of ownership starts here: the collection wrapper owns the effect
            // descriptor, which owns the component descriptor. None of the raw pointers below is
            // deleted by the test.
            AAX_VCollection wrapper (h.host.Unknown());
            AAX_IEffectDescriptor* descriptor = wrapper.NewDescriptor();
            ASSERT_NE (descriptor, nullptr);

            AAX_IComponentDescriptor* component = descriptor->NewComponentDescriptor();
            ASSERT_NE (component, nullptr);
            EXPECT_EQ (descriptor->AddComponent (component), 0);
            EXPECT_EQ (descriptor->AddCategory (AAX_ePlugInCategory_Harmonic), 0);
            EXPECT_EQ (descriptor->AddCategory (0x40u), 0);
            EXPECT_EQ (descriptor->AddProcPtr (nullptr, kAAX_ProcPtrID_Create_EffectGUI), 0);
            // Belongs to the second version of the effect descriptor, which the fake does not
            // offer.
            EXPECT_EQ (descriptor->AddControlMIDINode (1, AAX_eMIDINodeType_LocalInput, "in", 0xFFFF), AAX_ERROR_UNIMPLEMENTED);
            EXPECT_EQ (wrapper.AddEffect ("com.nolvik.ryx", descriptor), 0);
            // Refused in the wrapper: the size check on collection.descriptors below finds just
            // the one earlier call.
            EXPECT_EQ (wrapper.AddEffect ("com.nolvik.ryx", nullptr), AAX_ERROR_NULL_OBJECT);

            ASSERT_EQ (effect.components.size(), 1u);
            // The test passed in a wrapper, yet the host must see the fake that this wrapper
            // stands for; its own pointer would mean nothing to the host.
            EXPECT_EQ (effect.components[0], static_cast<IACFUnknown*> (static_cast<AAX_IACFComponentDescriptor*> (&h.descriptor)));
            // The named category arrives as its number, so 0x40 appears once for the constant and
            // once for the literal.
            EXPECT_EQ (effect.categories, (std::vector<uint32_t> { 0x40u, 0x40u }));
            EXPECT_EQ (effect.procIDs, (std::vector<AAX_CProcPtrID> { 1 }));
            ASSERT_EQ (collection.descriptors.size(), 1u);
            EXPECT_EQ (collection.descriptors[0], static_cast<IACFUnknown*> (static_cast<AAX_IACFEffectDescriptor*> (&effect)));
        }

        // The collection deleted its descriptors, which released everything they held.
        EXPECT_EQ (effect.core.refs, 0);
        EXPECT_EQ (h.descriptor.core.refs, 0);
        EXPECT_EQ (collection.core.refs, 0);
        EXPECT_EQ (h.host.core.refs, 0);
    }

    /** The framework's creation procedures, which note whether they ran as message-thread work. */
    struct Framework
    {
        // Copies the stub's flag at the moment of the call and returns an address that no other
        // procedure returns, so a test can see both where the call ran and whose object came back.
        static void* Parameters() { parametersInsideWork = frameworkStub.insideWork; return &objects[0]; }
        static void* Gui()        { guiInsideWork = frameworkStub.insideWork; return &objects[1]; }
        static void* Other()      { return nullptr; }

        // Static because the procedures take no arguments and so have nowhere else to leave what
        // they saw.
        static inline bool parametersInsideWork = false, guiInsideWork = false;
        static inline int objects[2] {};
    };

    // Creation procedures are replaced by wrappers that run them as message-thread work, while a
    // procedure with another ID is handed over unchanged.
    TEST (VEffectDescriptor, CreationProceduresReachTheHostAsMessageThreadWork)
    {
        DescriptorHost h;
        FakeEffectDescriptor effect;
        h.host.Register (CLSID_AAXEffectDescriptor, &effect);

        {
            AAX_VEffectDescriptor descriptor (h.host.Unknown());
            EXPECT_EQ (descriptor.AddProcPtr (reinterpret_cast<void*> (&Framework::Parameters), kAAX_ProcPtrID_Create_EffectParameters), 0);
            EXPECT_EQ (descriptor.AddProcPtr (reinterpret_cast<void*> (&Framework::Gui), kAAX_ProcPtrID_Create_EffectGUI), 0);
            // The same pair as in the first call, to see whether a second wrapper is made for it.
            EXPECT_EQ (descriptor.AddProcPtr (reinterpret_cast<void*> (&Framework::Parameters), kAAX_ProcPtrID_Create_EffectParameters), 0);
            EXPECT_EQ (descriptor.AddProcPtr (reinterpret_cast<void*> (&Framework::Other), 7), 0);
        }

        ASSERT_EQ (effect.procs.size(), 4u);
        EXPECT_EQ (effect.procIDs, (std::vector<AAX_CProcPtrID> { 0, 1, 0, 7 }));

        using Procedure = void* (*)();
        // Turns the stored pointer back into a function and calls it, as a host would when it
        // creates the object.
        const auto call = [] (void* proc) { return reinterpret_cast<Procedure> (proc)(); };

        EXPECT_NE (effect.procs[0], reinterpret_cast<void*> (&Framework::Parameters));
        // The descriptor was destroyed with its scope, so the wrapped procedure has to work
        // without it.
        EXPECT_EQ (call (effect.procs[0]), &Framework::objects[0]) << "the host gets the framework's object";
        EXPECT_TRUE (Framework::parametersInsideWork);
        EXPECT_EQ (call (effect.procs[1]), &Framework::objects[1]);
        EXPECT_TRUE (Framework::guiInsideWork);
        // The flag is up just for the length of the call and must be down again once the creation
        // is over.
        EXPECT_FALSE (frameworkStub.insideWork);

        EXPECT_EQ (effect.procs[2], effect.procs[0]) << "one procedure, one wrapper, however often it is described";
        EXPECT_EQ (effect.procs[3], reinterpret_cast<void*> (&Framework::Other)) << "other procedures pass as they are";
        EXPECT_EQ (effect.core.refs, 0);
    }
}
