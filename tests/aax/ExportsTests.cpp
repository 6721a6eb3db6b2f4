/*
 * Drives the module's C exports against in-process fakes and checks their result codes, out
 * pointers, reference counts and trace messages. Registration enters through ACFRegisterPlugin,
 * which calls back into GetEffectDescriptions below; that forwards to a replaceable global
 * function, so a test can make the description succeed, fail or throw. Start-up sets the global
 * gHostServices and shutdown clears it, and frameworkStub counts are shared in the same way, so a
 * test has to leave the module stopped for the next one. The fixture does this in SetUp and
 * TearDown, while the plain tests pair the calls themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_ICollection.h"
#include "AAX_IDescriptionHost.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IFeatureInfo.h"
#include "AAX_Init.h"
#include "CACFUnknown.h"
#include "FakeHost.h"
#include "FrameworkHooksStub.h"

// The module's exports, compiled here as the AAX module compiles them.
extern "C" ACFRESULT ACFRegisterPlugin (IACFUnknown*, IACFPluginDefinition**);
extern "C" ACFRESULT ACFRegisterComponent (IACFUnknown*, acfUInt32, IACFComponentDefinition**);
extern "C" ACFRESULT ACFGetClassFactory (IACFUnknown*, const acfCLSID&, const acfIID&, void**);
extern "C" ACFRESULT ACFCanUnloadNow (IACFUnknown*);
extern "C" ACFRESULT ACFStartup (IACFUnknown*);
extern "C" ACFRESULT ACFShutdown (IACFUnknown*);
extern "C" ACFRESULT ACFGetSDKVersion (acfUInt64*);

namespace
{
    // Empty outside fixture tests. Calling an empty std::function throws, so GetEffectDescriptions
    // checks it first and reports success without touching the collection.
    std::function<AAX_Result (AAX_ICollection*)> describe;
}

// The framework's side of registration; each test decides what it does.
AAX_Result GetEffectDescriptions (AAX_ICollection* collection)
{
    return describe ? describe (collection) : AAX_SUCCESS;
}

namespace
{
    // What JUCE's description does with the collection, in its order.
    AAX_Result DescribeLikeTheFramework (AAX_ICollection* collection)
    {
        // Declared at function scope so the acquired feature object lives until the description
        // returns. Its destruction gives the reference back, which the registration test sees as a
        // featureInfo count of 0.
        std::unique_ptr<const AAX_IFeatureInfo> stemFormats;

        if (const auto* host = collection->DescriptionHost())
            stemFormats.reset (host->AcquireFeatureProperties (AAXATTR_ClientFeature_StemFormat));

        if (auto* descriptor = collection->NewDescriptor())
        {
            descriptor->AddName ("RYX");
            collection->AddEffect ("com.nolvik.ryx", descriptor);
            collection->SetManufacturerName ("Nolvik");
            collection->AddPackageName ("RYX");
            // The repeated name is deliberate input: the fake collection appends without merging,
            // and the registration test expects both entries.
            collection->AddPackageName ("RYX");
            collection->SetPackageVersion (0x10200);
            return AAX_SUCCESS;
        }

        return AAX_ERROR_NULL_OBJECT;
    }

    /** A host with services, a collection and a plug-in definition; starts and shuts the module. */
    class ExportsTest : public ::testing::Test
    {
    protected:
        // The services must be registered before ACFStartup, which obtains them through the host's
        // factory. If the assertion fails, GoogleTest skips the test body but still runs TearDown.
        void SetUp() override
        {
            host.Register (CLSID_AAXHostServices, &services);
            host.Register (CLSID_AAXCollection, &collection);
            host.OfferDescriptionHost();
            collection.definition = &definition;
            ASSERT_EQ (ACFStartup (host.Unknown()), 0);
            describe = DescribeLikeTheFramework;
        }

        void TearDown() override
        {
            // A test may have stored a lambda that refers to its own locals, which no longer exist
            // here, so the global is emptied before later code can call it.
            describe = nullptr;
            EXPECT_EQ (ACFShutdown (nullptr), 0);
            EXPECT_EQ (gHostServices, nullptr);
        }

        // Needs at least one recorded trace, because back() on an empty vector is undefined. The
        // reference is valid only until the trace list changes.
        const std::string& LastTrace() const { return services.traces.back().second; }

        // The host keeps raw pointers to the services and the collection. As fixture members they
        // outlive TearDown, so shutdown can still release its references to them.
        fake::Host host;
        fake::HostServices services;
        fake::Collection collection;
        fake::PluginDefinition definition;
    };

    TEST (Exports, FixedAnswers)
    {
        acfUInt64 version = 0;
        EXPECT_EQ (ACFGetSDKVersion (&version), 0);
        EXPECT_EQ (version, 0x0000020901345D68ull);

        // A non-null marker that is never dereferenced; it proves that the export itself writes
        // null instead of leaving the pointer alone.
        IACFComponentDefinition* component = reinterpret_cast<IACFComponentDefinition*> (0x1);
        EXPECT_EQ (ACFRegisterComponent (nullptr, 0, &component), 0);
        EXPECT_EQ (component, nullptr);

        void* factory = reinterpret_cast<void*> (0x1);
        EXPECT_EQ (ACFGetClassFactory (nullptr, IID_IACFUnknown, IID_IACFUnknown, &factory), -20009);
        EXPECT_EQ (factory, nullptr);
    }

    TEST (Exports, NullOutPointersFromTheHostAreRefused)
    {
        EXPECT_EQ (ACFGetSDKVersion (nullptr), -20004);
        EXPECT_EQ (ACFRegisterComponent (nullptr, 0, nullptr), -20004);
        EXPECT_EQ (ACFGetClassFactory (nullptr, IID_IACFUnknown, IID_IACFUnknown, nullptr), -20004);
        EXPECT_EQ (ACFRegisterPlugin (nullptr, nullptr), -20004);
    }

    TEST (Exports, StartupKeepsTheFirstHostServicesAndNullStopsThem)
    {
        // Relies on earlier tests having shut the module down, since the pointer is global to the
        // process.
        ASSERT_EQ (gHostServices, nullptr);
        EXPECT_EQ (ACFStartup (nullptr), 0);
        EXPECT_EQ (gHostServices, nullptr) << "a null host before any start-up changes nothing";

        fake::Host host;
        fake::HostServices services;
        host.Register (CLSID_AAXHostServices, &services);

        EXPECT_EQ (ACFStartup (host.Unknown()), 0);
        AAX_VHostServices* first = gHostServices;
        ASSERT_NE (first, nullptr);
        // Starting again with a host in place succeeds but must keep the same object; comparing
        // pointers catches a replacement.
        EXPECT_EQ (ACFStartup (host.Unknown()), 0);
        EXPECT_EQ (gHostServices, first);

        EXPECT_EQ (ACFStartup (nullptr), 0);
        EXPECT_EQ (gHostServices, nullptr);
        // Counts start at zero and the fake never deletes itself, so zero here means that the
        // references taken at start-up were all returned.
        EXPECT_EQ (services.core.refs, 0);
        EXPECT_EQ (ACFShutdown (nullptr), 0);
    }

    TEST (Exports, StartupWithAHostStartsTheFrameworkAndShutdownStopsIt)
    {
        // The stub's counters run on across tests, so the checks compare against these starting
        // values, not against absolute numbers.
        const int startups = frameworkStub.startups, shutdowns = frameworkStub.shutdowns;

        EXPECT_EQ (ACFStartup (nullptr), 0);
        EXPECT_EQ (frameworkStub.startups, startups) << "no host, nothing to run for";

        fake::Host host;
        fake::HostServices services;
        host.Register (CLSID_AAXHostServices, &services);
        EXPECT_EQ (ACFStartup (host.Unknown()), 0);
        EXPECT_EQ (frameworkStub.startups, startups + 1);
        EXPECT_EQ (frameworkStub.shutdowns, shutdowns);

        EXPECT_EQ (ACFShutdown (nullptr), 0);
        EXPECT_EQ (frameworkStub.shutdowns, shutdowns + 1);
    }

    TEST (Exports, StartupOnABrokenFactoryFailsCleanly)
    {
        fake::Host broken (fake::Host::FactoryMode::nullPointer);
        // The hexadecimal literal does not fit a signed 32-bit integer, so it is cast to the
        // result type before the comparison.
        EXPECT_EQ (ACFStartup (broken.Unknown()), static_cast<ACFRESULT> (0x8000FFFF));
        EXPECT_EQ (gHostServices, nullptr);
    }

    TEST (Exports, CanUnloadNowCountsLiveComponents)
    {
        struct Component : CACFUnknown {};
        // Other components may already be alive, so the test measures the change: two objects
        // raise the answer by 2, and leaving the inner scope brings it back.
        const ACFRESULT before = ACFCanUnloadNow (nullptr);

        {
            Component parameters, gui;
            (void) parameters; (void) gui;
            EXPECT_EQ (ACFCanUnloadNow (nullptr), before + 2);
        }

        EXPECT_EQ (ACFCanUnloadNow (nullptr), before);
    }

    TEST_F (ExportsTest, RegistrationDescribesAndHandsOverThePluginDefinition)
    {
        IACFPluginDefinition* out = nullptr;
        EXPECT_EQ (ACFRegisterPlugin (host.Unknown(), &out), 0);
        EXPECT_EQ (out, static_cast<IACFPluginDefinition*> (&definition));

        EXPECT_EQ (collection.effects, (std::vector<std::string> { "com.nolvik.ryx" }));
        EXPECT_EQ (collection.manufacturer, "Nolvik");
        EXPECT_EQ (collection.packageNames, (std::vector<std::string> { "RYX", "RYX" }));
        EXPECT_EQ (collection.packageVersion, 0x10200u);
        // Stops the test here if the list is not exactly one long, so the index on the next check
        // is valid.
        ASSERT_EQ (host.requestedFeatures.size(), 1u);
        EXPECT_TRUE (host.requestedFeatures[0] == AAXATTR_ClientFeature_StemFormat);

        // The definition keeps one reference for the host; everything else was let go.
        EXPECT_EQ (definition.core.refs, 1);
        EXPECT_EQ (collection.core.refs, 0);
        EXPECT_EQ (host.featureInfo.core.refs, 0);
        EXPECT_TRUE (services.traces.empty());
    }

    TEST_F (ExportsTest, TheDescriptionRunsAsMessageThreadWork)
    {
        // The framework's description builds and deletes a temporary processor.
        bool describedInsideWork = false;
        describe = [&] (AAX_ICollection* c)
        {
            // The flag is sampled during the callback, because it is false again by the time
            // registration returns.
            describedInsideWork = frameworkStub.insideWork;
            return DescribeLikeTheFramework (c);
        };

        IACFPluginDefinition* out = nullptr;
        EXPECT_EQ (ACFRegisterPlugin (host.Unknown(), &out), 0);
        EXPECT_TRUE (describedInsideWork);
        EXPECT_FALSE (frameworkStub.insideWork);
    }

    TEST_F (ExportsTest, FailedDescriptionClearsTheOutPointerAndTraces)
    {
        // Returns an error instead of throwing one. The result check then traces its own throw
        // before the outer handler traces the catch, which gives two messages for one failure.
        describe = [] (AAX_ICollection*) { return AAX_Result (AAX_ERROR_NULL_OBJECT); };

        auto* out = reinterpret_cast<IACFPluginDefinition*> (0x1); // whatever the host left there
        EXPECT_EQ (ACFRegisterPlugin (host.Unknown(), &out), -20004);
        EXPECT_EQ (out, nullptr);
        EXPECT_EQ (definition.core.refs, 0);
        ASSERT_EQ (services.traces.size(), 2u);
        EXPECT_EQ (services.traces[0].second, "AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)");
        EXPECT_EQ (services.traces[1].first, 0x08000000);
        EXPECT_EQ (services.traces[1].second, "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)");
    }

    TEST_F (ExportsTest, RefusedPluginDefinitionGivesNullObject)
    {
        // Without a definition the collection's query falls through to its own interfaces. The
        // description itself succeeds, so the failure comes from asking for the definition
        // afterwards.
        collection.definition = nullptr;

        IACFPluginDefinition* out = nullptr;
        EXPECT_EQ (ACFRegisterPlugin (host.Unknown(), &out), -20004);
        EXPECT_EQ (out, nullptr);
        EXPECT_EQ (LastTrace(), "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)");
    }

    // Covers four kinds of throw. A result error keeps its own code, -20035, while the other three
    // become -20042. As the throws start inside the callback and not in a result check, only the
    // catch is traced.
    TEST_F (ExportsTest, ExceptionsBecomeResultsWithOneTrace)
    {
        struct Case
        {
            std::function<AAX_Result (AAX_ICollection*)> describe;
            AAX_Result result;
            const char* trace;
        };

        const Case cases[] = {
            { [] (AAX_ICollection*) -> AAX_Result { throw AAX::Exception::ResultError (-20035); },
              -20035, "AAXRegisterPlugin exception caught: AAX_ERROR_DUPLICATE_EFFECT_ID (-20035)" },
            { [] (AAX_ICollection*) -> AAX_Result { throw AAX::Exception::Any ("bad", "describe", "7"); },
              -20042, "AAXRegisterPlugin exception caught: bad func:describe line:7" },
            { [] (AAX_ICollection*) -> AAX_Result { throw std::runtime_error ("std failure"); },
              -20042, "AAXRegisterPlugin exception caught: std failure" },
            { [] (AAX_ICollection*) -> AAX_Result { throw ACF_E_POINTER; },
              -20042, "AAXRegisterPlugin exception caught: unknown" },
        };

        for (const auto& c : cases)
        {
            describe = c.describe;
            // The fixture's services are shared by the cases, so without this the second case
            // would find two traces instead of one.
            services.traces.clear();

            IACFPluginDefinition* out = nullptr;
            EXPECT_EQ (ACFRegisterPlugin (host.Unknown(), &out), c.result);
            EXPECT_EQ (out, nullptr);
            ASSERT_EQ (services.traces.size(), 1u);
            EXPECT_EQ (services.traces[0].second, c.trace);
        }
    }

    TEST_F (ExportsTest, BrokenFactoryDuringRegistrationIsAnUnknownException)
    {
        // Only the registration call sees this host. Start-up already ran with the fixture's
        // working host, so the failure is still traced into the fixture's services.
        fake::Host broken (fake::Host::FactoryMode::nullPointer);

        IACFPluginDefinition* out = nullptr;
        EXPECT_EQ (ACFRegisterPlugin (broken.Unknown(), &out), -20042);
        EXPECT_EQ (LastTrace(), "AAXRegisterPlugin exception caught: unknown");
    }
}
