// What the module tells a host when it is scanned: its exports, its registration, its effect
// with the stem configurations and their plug-in identifiers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "HostSession.h"

namespace
{
    using aaxhost::FieldRecord;
    using aaxhost::HostSession;

    // Compares whole sets, so a missing export and an extra one both fail, while the order in
    // which the library lists them does not matter.
    TEST (AaxModule, ExportsTheSevenEntryPointsOnly)
    {
        const std::set<std::string> expected { "ACFRegisterPlugin", "ACFRegisterComponent", "ACFGetClassFactory", "ACFCanUnloadNow",
                                               "ACFStartup", "ACFShutdown", "ACFGetSDKVersion" };
        EXPECT_EQ (HostSession::Get().GetHost().ExportedNames(), expected);
    }

    // Calls the entry points directly through the host's export table, with null in place of a
    // real host object, and checks both the return code and what each call writes to its out
    // parameter.
    TEST (AaxModule, FixedAnswersOfTheEntryPoints)
    {
        const auto& exports = HostSession::Get().GetHost().Exports();

        // Starts at zero so that a call which returns 0 without writing the version fails the next
        // check.
        acfUInt64 version = 0;
        EXPECT_EQ (exports.getSDKVersion (&version), 0);
        EXPECT_EQ (version, 0x0000020901345D68ull);

        // Any non-null address will do: it is only a marker, so finding null afterwards proves
        // that the refusing call cleared the pointer itself.
        void* factory = &version;
        EXPECT_EQ (exports.getClassFactory (nullptr, IID_IACFUnknown, IID_IACFUnknown, &factory), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (factory, nullptr);

        // The same marker trick with a cast. The pointer is only compared, never dereferenced,
        // since no component lives at that address. Here null goes together with a success code,
        // not an error.
        IACFComponentDefinition* component = reinterpret_cast<IACFComponentDefinition*> (&version);
        EXPECT_EQ (exports.registerComponent (nullptr, 0, &component), 0);
        EXPECT_EQ (component, nullptr);
    }

    TEST (AaxModule, RegistersTheEffectWithItsPackage)
    {
        auto& session = HostSession::Get();
        // Stops the test when registration failed, since everything below reads what that
        // registration recorded.
        ASSERT_EQ (session.RegistrationResult(), 0);

        const auto& registration = session.Registration();
        EXPECT_EQ (registration.manufacturer, "Nolvik");
        // A vector comparison: both entries must be present, although they are equal.
        EXPECT_EQ (registration.packageNames, (std::vector<std::string> { "RYX", "RYX" }));
        EXPECT_EQ (registration.packageVersion, 0x10200u);
        // Exactly one effect must exist before the checks below can speak of "the" effect.
        ASSERT_EQ (registration.effects.size(), 1u);

        const auto& effect = session.Effect();
        EXPECT_EQ (effect.identifier, "com.Nolvik.RYX");
        EXPECT_EQ (effect.names.front(), "RYX");
        EXPECT_EQ (effect.categories, (std::vector<uint32_t> { AAX_ePlugInCategory_Harmonic }));
        EXPECT_EQ (effect.procs.count (kAAX_ProcPtrID_Create_EffectParameters), 1u);
        EXPECT_EQ (effect.procs.count (kAAX_ProcPtrID_Create_EffectGUI), 1u);

        // The scan's temporary processor is gone again.
        EXPECT_EQ (session.GetHost().Exports().canUnloadNow (nullptr), 0);
    }

    TEST (AaxModule, MonoAndStereoConfigurationsWithTheirPluginIdentifiers)
    {
        struct Expected { int channels; AAX_EStemFormat format; AAX_CTypeID native, audioSuite; };
        // One row per channel count, which is also the lookup key. The row for 2 expects stereo on
        // both sides, 'jccc' as the native identifier and 'jycc' as the AudioSuite one.
        const Expected configurations[] = {
            { 1, AAX_eStemFormat_Mono,   AAX_FOURCC ('j', 'c', 'b', 'b'), AAX_FOURCC ('j', 'y', 'b', 'b') },
            { 2, AAX_eStemFormat_Stereo, AAX_FOURCC ('j', 'c', 'c', 'c'), AAX_FOURCC ('j', 'y', 'c', 'c') },
        };

        auto& session = HostSession::Get();
        // Together with the two lookups in the loop this rules out a further configuration, such
        // as mono in and stereo out.
        EXPECT_EQ (session.Effect().components.size(), 2u) << "only mono and stereo, input equal to output";

        for (const auto& c : configurations)
        {
            const auto& component = session.Component (c.channels);
            // Input and output are held against the same format, which is what makes the widths
            // equal.
            EXPECT_EQ (component.Property (AAX_eProperty_InputStemFormat), c.format);
            EXPECT_EQ (component.Property (AAX_eProperty_OutputStemFormat), c.format);
            EXPECT_EQ (static_cast<AAX_CTypeID> (component.Property (AAX_eProperty_PlugInID_Native)), c.native) << c.channels;
            EXPECT_EQ (static_cast<AAX_CTypeID> (component.Property (AAX_eProperty_PlugInID_AudioSuite)), c.audioSuite) << c.channels;
            EXPECT_EQ (static_cast<AAX_CTypeID> (component.Property (AAX_eProperty_ManufacturerID)), AAX_FOURCC ('N', 'L', 'V', 'K'));
            EXPECT_EQ (static_cast<AAX_CTypeID> (component.Property (AAX_eProperty_ProductID)), AAX_FOURCC ('Z', 'R', 'Y', 'X'));
            EXPECT_EQ (component.Property (AAX_eProperty_UsesClientGUI), 0) << "the plug-in brings its own editor";
            EXPECT_NE (component.processProc, nullptr);

            // The algorithm context: audio in and out, the block length, the 32-bit bypass port.
            int audioIns = 0, audioOuts = 0, lengths = 0, fourByteDataPorts = 0;

            // Counts fields by kind and ignores their index, so reordering the context does not
            // fail the test.
            for (const auto& [index, field] : component.fields)
            {
                audioIns += field.kind == FieldRecord::Kind::audioIn;
                audioOuts += field.kind == FieldRecord::Kind::audioOut;
                lengths += field.kind == FieldRecord::Kind::bufferLength;
                // The comparison joins kind and size before adding 0 or 1: a data port of 8 bytes
                // adds nothing.
                fourByteDataPorts += field.kind == FieldRecord::Kind::dataIn && field.size == 4;
            }

            EXPECT_EQ (audioIns, 1);
            EXPECT_EQ (audioOuts, 1);
            EXPECT_EQ (lengths, 1);
            EXPECT_EQ (fourByteDataPorts, 1);
        }
    }

    TEST (AaxModule, RegisteringAgainDescribesTheSameAndTracesNothing)
    {
        auto& host = HostSession::Get().GetHost();
        // A fresh record, so the second registration is not mixed with the one the session keeps
        // for the other tests.
        aaxhost::RegistrationRecord again;

        EXPECT_EQ (host.Register (again), 0);
        // Must hold before effects[0] is read below; with an empty list that index would be out of
        // range.
        ASSERT_EQ (again.effects.size(), 1u);
        EXPECT_EQ (again.effects[0].components.size(), 2u);
        EXPECT_TRUE (host.Traces().empty());
        EXPECT_TRUE (host.Asserts().empty());
    }
}
