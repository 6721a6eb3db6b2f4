/*
 * Drives a TestEffect, a subclass of the AAX effect-parameters base, against a fake host that
 * records the requests it receives, and checks both sides of that exchange. A value set from the
 * plug-in side ends up in the host's request log and takes effect when the test plays the host,
 * through ConfirmRequests or a direct UpdateParameterNormalizedValue. Chunk tests follow the
 * host's order, asking for the size, allocating a record and then fetching or restoring it. Tests
 * on the EffectTest fixture start from an initialized effect, while plain TEST cases build their
 * own so that they can vary initialization, ownership or overrides. Output variables are mostly
 * seeded with a wrong value, so an expected answer shows that the call really wrote it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "AAX_CEffectParameters.h"
#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_IACFPageTable.h"
#include "FakeHost.h"
#include "FakeInstanceHost.h"
#include "FrameworkHooksStub.h"
#include "GuardedChunk.h"
#include "TestEffect.h"

namespace
{
    using Bytes = std::vector<unsigned char>;
    // The controls chunk, the one identifier the effect lists and answers for in these tests.
    constexpr AAX_CTypeID elck = 0x656C636B;
    // Stands for a chunk that belongs to somebody else: size, get and set refuse it, and a
    // comparison answers "not equal".
    constexpr AAX_CTypeID juce = 0x6A756365;

    /** A chunk record as a host allocates it after asking for the size. */
    struct ChunkBuffer
    {
        // The 0xEE fill makes untouched bytes recognisable. A test can then tell "nothing written"
        // from "zeros written", both in the data and in the header's name field.
        explicit ChunkBuffer (uint32_t dataSize) : storage (sizeof (AAX_SPlugInChunkHeader) + dataSize, 0xEE)
        {
            // These identity fields are the host's to fill. Values that differ from each other let
            // a test notice if GetChunk overwrites or mixes them up.
            chunk()->fManufacturerID = 1;
            chunk()->fProductID = 2;
            chunk()->fPlugInID = 3;
            chunk()->fChunkID = elck;
        }

        // Points into storage, so it is valid only while this buffer lives and storage is not
        // resized.
        AAX_SPlugInChunk* chunk() { return reinterpret_cast<AAX_SPlugInChunk*> (storage.data()); }
        // Copies just the payload after the header, so the result can be compared with a literal
        // byte list.
        Bytes Data() { return Bytes (storage.begin() + sizeof (AAX_SPlugInChunkHeader), storage.end()); }

        std::vector<unsigned char> storage;
    };

    /** Saves the controls chunk the way a host does: size first, then the chunk. */
    std::unique_ptr<ChunkBuffer> SaveControls (AAX_CEffectParameters& effect)
    {
        // The order matters: GetChunk on an effect that was never asked for its size returns
        // AAX_ERROR_INCORRECT_CHUNK_SIZE.
        uint32_t size = 0;
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns without a value and
        // so cannot be used in a function that returns one.
        EXPECT_EQ (effect.GetChunkSize (elck, &size), AAX_SUCCESS);
        auto buffer = std::make_unique<ChunkBuffer> (size);
        EXPECT_EQ (effect.GetChunk (elck, buffer->chunk()), AAX_SUCCESS);
        return buffer;
    }

    // Provides an initialized effect with three parameters: inputGain at 0.5, drive at 0.2 and the
    // master bypass, which the second constructor argument adds and which is registered last.
    class EffectTest : public ::testing::Test
    {
    protected:
        void SetUp() override { ASSERT_EQ (effect.Initialize (host.Unknown()), AAX_SUCCESS); }

        // Must be declared before the effect. Members are destroyed in reverse order, so the
        // effect can still unregister its parameters and release its wrappers while the host
        // exists; there is no TearDown that calls Uninitialize.
        fake::InstanceHost host;
        TestEffect effect { { { "inputGain", 0.5f }, { "drive", 0.2f } }, true };
    };

    //==============================================================================
    TEST (EffectParameters, InitializeWiresTheHostAndUninitializeLetsGoOfIt)
    {
        fake::InstanceHost host;
        // Two named parameters plus the bypass make three registrations with the host, but two
        // values in the controls chunk.
        TestEffect effect ({ { "a", 0.1f }, { "b", 0.2f } }, true);

        ASSERT_EQ (effect.Initialize (host.Unknown()), AAX_SUCCESS);
        EXPECT_EQ (effect.effectInitCalls, 1);
        EXPECT_EQ (effect.ChunkedParameters(), 2) << "the master bypass is left out of the controls chunk";
        // The exact number of references is left open. What counts is that some are held now and
        // that none remain after Uninitialize.
        EXPECT_GT (host.core.refs, 0);
        EXPECT_NE (effect.Controller(), nullptr);
        EXPECT_NE (effect.Transport(), nullptr);

        // Every parameter registered with the host's automation.
        EXPECT_EQ (host.RequestsOf ("register").size(), 3u);

        ASSERT_EQ (effect.Uninitialize(), AAX_SUCCESS);
        EXPECT_EQ (host.RequestsOf ("unregister").size(), 3u) << "parameters go while automation is still there";
        EXPECT_EQ (host.core.refs, 0);
        EXPECT_EQ (effect.Controller(), nullptr);

        // Seeded with -1 so that the 0 expected below has to come from the call, which still
        // answers after Uninitialize.
        int32_t count = -1;
        effect.GetNumberOfParameters (&count);
        EXPECT_EQ (count, 0);
    }

    TEST (EffectParameters, FailingEffectInitIsReturnedAndUninitializeStillCleansUp)
    {
        fake::InstanceHost host;
        TestEffect effect ({ { "a", 0.1f } });
        // Makes the EffectInit hook fail. Initialize must pass this code on unchanged, yet leave
        // the object in a state that Uninitialize can take apart.
        effect.effectInitResult = AAX_ERROR_UNIMPLEMENTED;

        EXPECT_EQ (effect.Initialize (host.Unknown()), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_NE (effect.Controller(), nullptr) << "wrappers made before EffectInit stay";
        EXPECT_EQ (effect.Uninitialize(), AAX_SUCCESS);
        EXPECT_EQ (host.core.refs, 0);
    }

    TEST (EffectParameters, ReleaseWithoutUninitializeDeletesTheHostWrappers)
    {
        fake::InstanceHost host;
        // Allocated with new because the final Release deletes it. The AddRef below supplies the
        // single reference that Release gives back.
        auto* effect = new TestEffect ({ { "a", 0.1f } }, true);
        effect->AddRef();
        ASSERT_EQ (effect->Initialize (host.Unknown()), AAX_SUCCESS);
        ASSERT_GT (host.core.refs, 0);

        effect->Release(); // the host lets go without Uninitialize

        EXPECT_EQ (host.core.refs, 0) << "controller, automation and transport wrappers leaked";
        // Two unregistrations, one for "a" and one for the bypass. They can reach the host only if
        // the parameters are removed before the automation wrapper is deleted.
        EXPECT_EQ (host.RequestsOf ("unregister").size(), 2u) << "parameters went first, while automation was there";
    }

    TEST (EffectParameters, ParametersAreMadeRemovedAndDeletedAsMessageThreadWork)
    {
        // The framework's editors reach the parameters from its message thread.
        struct WatchingHost : fake::InstanceHost
        {
            // Notes whether the call arrived inside message-thread work, then forwards to the base
            // so that the fake host behaves as usual.
            AAX_Result RegisterParameter (AAX_CParamID id) override   { insideWork.push_back (frameworkStub.insideWork); return InstanceHost::RegisterParameter (id); }
            AAX_Result UnregisterParameter (AAX_CParamID id) override { insideWork.push_back (frameworkStub.insideWork); return InstanceHost::UnregisterParameter (id); }
            std::vector<bool> insideWork;
        };

        struct WatchedEffect : TestEffect
        {
            using TestEffect::TestEffect;
            // The result goes through a pointer to a flag owned by the test, since the object
            // itself is gone by the time the flag is read. The pointer has to be set before the
            // last Release.
            ~WatchedEffect() override { *deletedInsideWork = frameworkStub.insideWork; }
            bool* deletedInsideWork = nullptr;
        };

        // Covers both ways to tear down: an explicit Uninitialize followed by Release, and Release
        // alone. In either case removal and deletion must happen inside the work.
        for (bool uninitialize : { true, false })
        {
            WatchingHost host;
            bool deletedInsideWork = false;
            auto* effect = new WatchedEffect ({ { "a", 0.1f }, { "b", 0.2f } });
            effect->deletedInsideWork = &deletedInsideWork;
            effect->AddRef();

            ASSERT_EQ (effect->Initialize (host.Unknown()), AAX_SUCCESS);

            if (uninitialize)
            {
                ASSERT_EQ (effect->Uninitialize(), AAX_SUCCESS);
            }

            effect->Release();
            EXPECT_TRUE (deletedInsideWork) << uninitialize;
            // Four entries come from two parameters, each registered once and unregistered once. A
            // second unregistration during Release, after Uninitialize, would add entries and fail
            // here.
            EXPECT_EQ (host.insideWork, std::vector<bool> (4, true)) << "registered and unregistered inside the work, " << uninitialize;
            // The flag must drop again afterwards; otherwise the next pass would record "inside"
            // without any work having been started.
            EXPECT_FALSE (frameworkStub.insideWork);
        }
    }

    TEST (EffectParameters, MainInterfaceForEveryVersionAndThePrivateOneForTheBase)
    {
        // A new object starts with no references. The five successful queries below add one each,
        // and those are the references released at the end.
        auto* effect = new TestEffect ({});
        void* out = nullptr;

        for (const acfIID& iid : { IID_IAAXEffectParametersV1, IID_IAAXEffectParametersV2, IID_IAAXEffectParametersV3, IID_IAAXEffectParametersV4 })
        {
            ASSERT_EQ (effect->QueryInterface (iid, &out), ACF_OK);
            // The cast selects the interface's own base subobject. With several bases its address
            // may differ from that of the whole object, and the host uses the returned pointer as
            // that interface.
            EXPECT_EQ (out, static_cast<AAX_IEffectParameters*> (effect));
        }

        ASSERT_EQ (effect->QueryInterface (IID_IACFUnknown, &out), ACF_OK);
        EXPECT_EQ (out, effect->GetPrivateUnknown());
        // A refused query must clear the output, which still holds the pointer from the query
        // before, and must not add a reference, or the final count would not reach zero.
        EXPECT_EQ (effect->QueryInterface (IID_IAAXEffectGUIV1, &out), ACF_E_NOINTERFACE);
        EXPECT_EQ (out, nullptr);

        // Gives back four of the five references, so the object is still alive for the Release
        // that is checked.
        for (int i = 0; i < 4; ++i)
            effect->Release();

        EXPECT_EQ (effect->Release(), 0u); // the last reference deletes it
    }

    //==============================================================================
    TEST_F (EffectTest, UnknownIdentifiersAreRefusedEverywhere)
    {
        double d = 0.0;
        int32_t n = 0;
        AAX_CBoolean flag = 1;
        AAX_EParameterType type {};
        AAX_EParameterOrientation orientation {};
        // A deliberately bogus, non-null pointer that is never dereferenced. It shows that a
        // failed GetParameter overwrites the output with null instead of leaving it as it was.
        AAX_IParameter* parameter = reinterpret_cast<AAX_IParameter*> (0x1);
        AAX_CString text ("x");

        // Null is tried as well as an unregistered name. The cast is needed because a bare nullptr
        // has another type than the string, and the list's element type could not be deduced.
        for (const char* id : { "nope", static_cast<const char*> (nullptr) })
        {
            EXPECT_EQ (effect.GetParameterIsAutomatable (id, &flag), AAX_ERROR_INVALID_PARAMETER_ID);
            // The output is reset even though the call fails, so a caller that ignores the error
            // reads "not automatable" rather than its old value.
            EXPECT_EQ (flag, 0);
            EXPECT_EQ (effect.GetParameterNumberOfSteps (id, &n), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.GetParameterDefaultNormalizedValue (id, &d), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.SetParameterDefaultNormalizedValue (id, 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.GetParameterType (id, &type), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.GetParameterOrientation (id, &orientation), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.GetParameter (id, &parameter), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (parameter, nullptr);
            EXPECT_EQ (effect.GetParameterIndex (id, &n), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (n, -1);
            EXPECT_EQ (effect.GetParameterValueFromString (id, &d, AAX_CString ("1")), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.GetParameterStringFromValue (id, 0.5, &text, 8), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.GetParameterValueString (id, &text, 8), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.GetParameterNormalizedValue (id, &d), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.SetParameterNormalizedValue (id, 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.SetParameterNormalizedRelative (id, 0.1), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.TouchParameter (id), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.ReleaseParameter (id), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.UpdateParameterNormalizedValue (id, 0.5, AAX_eUpdateSource_Parameter), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (effect.UpdateParameterNormalizedRelative (id, 0.1), AAX_ERROR_INVALID_PARAMETER_ID);

            // Names of unknown parameters are empty, not errors.
            text = "x";
            EXPECT_EQ (effect.GetParameterName (id, &text), AAX_SUCCESS);
            EXPECT_STREQ (text.Get(), "");
            text = "x";
            EXPECT_EQ (effect.GetParameterNameOfLength (id, &text, 8), AAX_SUCCESS);
            EXPECT_STREQ (text.Get(), "");
        }

        // Here the identifier is known and the output string is missing, which is a different
        // error from an unknown identifier.
        EXPECT_EQ (effect.GetParameterNameOfLength ("drive", nullptr, 8), AAX_ERROR_INVALID_STRING_CONVERSION);
        // None of the refused setters above may have passed a value request on to the host.
        EXPECT_TRUE (host.RequestsOf ("set").empty());
    }

    TEST_F (EffectTest, IndicesAndIdentifiersFollowRegistrationOrder)
    {
        // The index starts at -2, which is neither a valid index nor the -1 reported for an
        // unknown identifier.
        int32_t count = 0, index = -2;
        AAX_CString id;
        effect.GetNumberOfParameters (&count);
        ASSERT_EQ (count, 3);

        for (int32_t i = 0; i < count; ++i)
        {
            ASSERT_EQ (effect.GetParameterIDFromIndex (i, &id), AAX_SUCCESS);
            ASSERT_EQ (effect.GetParameterIndex (id.Get(), &index), AAX_SUCCESS);
            EXPECT_EQ (index, i);
        }

        // After the loop, id still holds the name at the last index, so this also pins the bypass
        // to the end of the order.
        EXPECT_STREQ (id.Get(), cDefaultMasterBypassID);

        // The two nearest invalid indices: one below the first, and the count itself, which is one
        // past the last (3 here).
        for (int32_t bad : { -1, count })
        {
            id = "x";
            EXPECT_EQ (effect.GetParameterIDFromIndex (bad, &id), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_STREQ (id.Get(), "");
        }
    }

    TEST_F (EffectTest, ASecondParameterWithATakenIdentifierIsNotRegistered)
    {
        AAX_IParameter* first = nullptr;
        effect.GetParameter ("drive", &first);

        // The unique_ptr deletes the duplicate at the end of the test. If the registry kept a
        // refused parameter, it would be left holding a deleted one.
        std::unique_ptr<AAX_IParameter> duplicate (TestEffect::MakeParameter ("drive", 0.9f));
        effect.Registry().AddParameter (duplicate.get()); // stays ours

        int32_t count = 0;
        AAX_IParameter* found = nullptr;
        effect.GetNumberOfParameters (&count);
        effect.GetParameter ("drive", &found);
        EXPECT_EQ (count, 3);
        // Compares addresses, not names: the lookup must still lead to the parameter that was
        // registered first.
        EXPECT_EQ (found, first);
    }

    TEST_F (EffectTest, MasterBypassIdentifierOnlyOnceRegistered)
    {
        AAX_CString id;
        EXPECT_EQ (effect.GetMasterBypassParameter (&id), AAX_SUCCESS);
        EXPECT_STREQ (id.Get(), cDefaultMasterBypassID);

        // Made without the bypass flag, so there is no identifier to report and the "x" must be
        // replaced by an empty string.
        TestEffect plain ({ { "a", 0.0f } });
        id = "x";
        plain.GetMasterBypassParameter (&id);
        EXPECT_STREQ (id.Get(), "");
    }

    TEST_F (EffectTest, HostConfirmationChangesTheValueAndCountsChanges)
    {
        int32_t changes = -1;
        // The counter is read as a baseline, because setting up the effect may already have
        // counted changes.
        effect.GetNumberOfChanges (&changes);
        const int32_t before = changes;

        // A set from the plug-in side is a request: nothing changes until the host confirms.
        ASSERT_EQ (effect.SetParameterNormalizedValue ("drive", 0.8), AAX_SUCCESS);
        EXPECT_FLOAT_EQ (static_cast<float> (effect.Value ("drive")), 0.2f);
        // One set from the plug-in side arrives at the host wrapped in its own touch and release,
        // one of each.
        const auto touch = host.RequestsOf ("touch"), set = host.RequestsOf ("set"), release = host.RequestsOf ("release");
        ASSERT_EQ (set.size(), 1u);
        EXPECT_EQ (set[0].id, "drive");
        EXPECT_FLOAT_EQ (static_cast<float> (set[0].value), 0.8f);
        EXPECT_EQ (touch.size(), 1u);
        EXPECT_EQ (release.size(), 1u);

        effect.ConfirmRequests (host);
        EXPECT_FLOAT_EQ (static_cast<float> (effect.Value ("drive")), 0.8f);
        effect.GetNumberOfChanges (&changes);
        EXPECT_EQ (changes, before + 1);

        // The same value again: no change counted.
        effect.UpdateParameterNormalizedValue ("drive", effect.Value ("drive"), AAX_eUpdateSource_Parameter);
        effect.GetNumberOfChanges (&changes);
        EXPECT_EQ (changes, before + 1);

        // A NaN from the host counts as a change and leaves the stored value alone.
        effect.UpdateParameterNormalizedValue ("drive", std::numeric_limits<double>::quiet_NaN(), AAX_eUpdateSource_Parameter);
        effect.GetNumberOfChanges (&changes);
        EXPECT_EQ (changes, before + 2);
        EXPECT_FLOAT_EQ (static_cast<float> (effect.Value ("drive")), 0.8f);
    }

    TEST_F (EffectTest, RelativeChangesAreClampedToTheUnitRange)
    {
        struct Case { float start; double delta; double expected; };

        // Traced: 0.9 + 0.3 = 1.2 is cut to 1.0, 0.1 - 0.3 = -0.2 is raised to 0.0, and 0.5 + 0.25
        // = 0.75 passes unchanged.
        for (const Case& c : { Case { 0.9f, 0.3, 1.0 }, Case { 0.1f, -0.3, 0.0 }, Case { 0.5f, 0.25, 0.75 } })
        {
            // The start value is applied from the host side so that it holds at once, and the log
            // is then cleared so that the set counted below can only come from the relative call.
            effect.UpdateParameterNormalizedValue ("drive", c.start, AAX_eUpdateSource_Parameter);
            host.requests.clear();

            ASSERT_EQ (effect.SetParameterNormalizedRelative ("drive", c.delta), AAX_SUCCESS);
            const auto set = host.RequestsOf ("set");
            ASSERT_EQ (set.size(), 1u);
            EXPECT_NEAR (set[0].value, c.expected, 1e-6);

            // Starts from the same value as the request above, which has not been confirmed. Had
            // that request already taken effect, the third case would end at 1.0 instead of 0.75.
            ASSERT_EQ (effect.UpdateParameterNormalizedRelative ("drive", c.delta), AAX_SUCCESS);
            EXPECT_NEAR (effect.Value ("drive"), c.expected, 1e-6) << "the host's relative change applies at once";
        }
    }

    TEST (EffectParameters, NameOfLengthPicksTheLongestLineThatFits)
    {
        TestEffect effect ({});
        // The name holds three alternatives, split by newlines, of 11, 8 and 3 characters. An
        // accepted parameter is left to the registry, so nothing here deletes it.
        effect.Registry().AddParameter (new AAX_CParameter<float> ("gain", AAX_CString ("Output Gain\nOut Gain\nOut"), 0.0f,
                                                                  AAX_CLinearTaperDelegate<float, 0>(), AAX_CNumberDisplayDelegate<float, 3>()));
        struct Case { int32_t length; const char* expected; };

        // A length of 8 fits "Out Gain" exactly, and 30 still gives the longest line, "Output
        // Gain". At 2 no line fits, so the text is cut to "Ou"; zero and negative lengths give an
        // empty string.
        for (const Case& c : { Case { 8, "Out Gain" }, Case { 11, "Output Gain" }, Case { 30, "Output Gain" }, Case { 3, "Out" },
                               Case { 2, "Ou" }, Case { 0, "" }, Case { -1, "" } })
        {
            AAX_CString name ("x");
            EXPECT_EQ (effect.GetParameterNameOfLength ("gain", &name, c.length), AAX_SUCCESS);
            EXPECT_STREQ (name.Get(), c.expected) << c.length;
        }
    }

    TEST (EffectParameters, PreviewNotificationNeedsAWholeFlag)
    {
        struct PreviewParameter : AAX_CParameter<float>
        {
            explicit PreviewParameter (std::vector<bool>& log)
                : AAX_CParameter<float> ("PreviewID", AAX_CString ("Preview"), 0.0f, AAX_CLinearTaperDelegate<float, 0>(),
                                         AAX_CNumberDisplayDelegate<float, 3>()),
                  received (log) {}

            // Logs the call instead of changing the value, so the test sees exactly which
            // notifications got through and with what flag.
            bool SetValueWithBool (bool value) override { received.push_back (value); return true; }
            std::vector<bool>& received;
        };

        // Declared before the effect because the parameter keeps a reference to this log and must
        // not outlive it.
        std::vector<bool> received;
        TestEffect effect ({});
        effect.Registry().AddParameter (new PreviewParameter (received));

        const int32_t on = 1, off = 0;
        // Starts with a 1 but is shorter than the flag's four bytes. Reading a whole int32_t from
        // it would run past the end of the array.
        const unsigned char shortData[2] = { 1, 0 };
        const AAX_CTypeID preview = AAX_eNotificationEvent_ASPreviewState;

        EXPECT_EQ (effect.NotificationReceived (preview, &on, sizeof (on)), AAX_SUCCESS);
        EXPECT_EQ (effect.NotificationReceived (preview, &off, sizeof (off)), AAX_SUCCESS);
        EXPECT_EQ (effect.NotificationReceived (preview, shortData, sizeof (shortData)), AAX_SUCCESS);
        EXPECT_EQ (effect.NotificationReceived (preview, nullptr, 4), AAX_SUCCESS);
        // Valid data under another event type must not reach the preview parameter either. All
        // five calls return success, so the log is what tells them apart.
        EXPECT_EQ (effect.NotificationReceived (AAX_eNotificationEvent_TrackNameChanged, &on, sizeof (on)), AAX_SUCCESS);

        EXPECT_EQ (received, (std::vector<bool> { true, false })) << "a 2-byte flag was read as 4 bytes";
    }

    TEST_F (EffectTest, FixedAnswersOfTheUnusedSlots)
    {
        int32_t n = 7;
        uint32_t written = 7;
        AAX_CMidiPacket midi;
        float f = 0.0f;
        uint32_t x = 0, y = 0;

        EXPECT_EQ (effect.GetParameterValueInfo ("drive", 0, &n), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (n, 0);
        EXPECT_EQ (effect.GetCurveData (0, &f, 1, &f), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (effect.RenderAudio_Hybrid (nullptr), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (effect.GetCurveDataMeterIds (0, &x, &y), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (effect.GetCurveDataDisplayRange (0, &f, &f, &f, &f), AAX_ERROR_UNIMPLEMENTED);
        // The buffer offered is the four bytes of n. The call succeeds with nothing to deliver, so
        // the written count must become 0.
        EXPECT_EQ (effect.GetCustomData (0, 4, &n, &written), AAX_SUCCESS);
        EXPECT_EQ (written, 0u);
        // The pointer for the written count is optional: null must be accepted, not written
        // through.
        EXPECT_EQ (effect.GetCustomData (0, 4, &n, nullptr), AAX_SUCCESS);
        EXPECT_EQ (effect.SetCustomData (0, 0, nullptr), AAX_SUCCESS);
        EXPECT_EQ (effect.DoMIDITransfers(), AAX_SUCCESS);
        EXPECT_EQ (effect.UpdateMIDINodes (0, midi), AAX_SUCCESS);
        EXPECT_EQ (effect.UpdateControlMIDINodes (0, midi), AAX_SUCCESS);
        EXPECT_EQ (effect.TimerWakeup(), AAX_SUCCESS);
        EXPECT_EQ (effect.UpdateParameterTouch ("drive", 1), AAX_SUCCESS);

        // Filled with nonzero values so that the check below proves all six bytes were cleared,
        // not just the first few.
        unsigned char field[6] = { 1, 2, 3, 4, 5, 6 };
        EXPECT_EQ (effect.ResetFieldData (2, field, sizeof (field)), AAX_SUCCESS);
        EXPECT_EQ (Bytes (field, field + 6), Bytes (6, 0));
    }

    TEST (EffectParameters, PageTableHookRunsOnlyForAHostTable)
    {
        // A table whose methods do nothing. It only has to be recognised as a page table when the
        // effect queries it, which the Offer call in the constructor arranges.
        struct PageTable : AAX_IACFPageTable
        {
            ACF_UNKNOWN_FROM (core)
            PageTable() { core.Offer (IID_IAAXPageTableV1, static_cast<AAX_IACFPageTable*> (this)); }
            AAX_Result Clear() override { return 0; }
            AAX_Result Empty (AAX_CBoolean&) const override { return 0; }
            AAX_Result GetNumPages (int32_t&) const override { return 0; }
            AAX_Result InsertPage (int32_t) override { return 0; }
            AAX_Result RemovePage (int32_t) override { return 0; }
            AAX_Result GetNumMappedParameterIDs (int32_t, int32_t&) const override { return 0; }
            AAX_Result ClearMappedParameter (int32_t, int32_t) override { return 0; }
            AAX_Result GetMappedParameterID (int32_t, int32_t, AAX_IString&) const override { return 0; }
            AAX_Result MapParameterID (AAX_CParamID, int32_t, int32_t) override { return 0; }
            AcfRefCore core;
        } table;

        TestEffect effect ({});
        EXPECT_EQ (effect.UpdatePageTable (1, 8, nullptr, nullptr), AAX_SUCCESS);
        // The error comes from the hook, so it shows that the hook ran. The null table above
        // returned success without getting that far.
        EXPECT_EQ (effect.UpdatePageTable (1, 8, nullptr, &table), AAX_ERROR_UNIMPLEMENTED) << "the base's hook has nothing to add";
        // Whatever reference was taken to reach the table's interface must have been given back by
        // the end of the call.
        EXPECT_EQ (table.core.refs, 0);
    }

    //==============================================================================
    TEST (ControlsChunk, SizeAndBytesOfASingleParameter)
    {
        fake::InstanceHost host;
        // Has the bypass too, yet the bytes below contain a single entry, because the bypass is
        // excluded from this chunk.
        TestEffect effect ({ { "inputGain", 0.5f } }, true);
        ASSERT_EQ (effect.Initialize (host.Unknown()), AAX_SUCCESS);

        int32_t chunks = 0;
        AAX_CTypeID id = 1;
        EXPECT_EQ (effect.GetNumberOfChunks (&chunks), AAX_SUCCESS);
        EXPECT_EQ (chunks, 1);
        EXPECT_EQ (effect.GetChunkIDFromIndex (0, &id), AAX_SUCCESS);
        EXPECT_EQ (id, elck);
        EXPECT_EQ (effect.GetChunkIDFromIndex (1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
        EXPECT_EQ (id, 0u);

        uint32_t size = 0;
        ASSERT_EQ (effect.GetChunkSize (elck, &size), AAX_SUCCESS);
        // 4 marker bytes, 12 for "d_inputGain" with its terminating zero, and 8 for the double: 4
        // + 12 + 8 = 24. The header is not counted.
        EXPECT_EQ (size, 24u);

        ChunkBuffer buffer (size);
        ASSERT_EQ (effect.GetChunk (elck, buffer.chunk()), AAX_SUCCESS);
        EXPECT_EQ (buffer.chunk()->fSize, 24);
        EXPECT_EQ (buffer.chunk()->fVersion, -1);
        EXPECT_STREQ (reinterpret_cast<const char*> (buffer.chunk()->fName), "Complete Controls State");
        // The buffer was filled with 0xEE, so a zero this far behind the 23-character name shows
        // that the rest of the field is cleared too.
        EXPECT_EQ (buffer.chunk()->fName[31], 0);
        EXPECT_EQ (buffer.chunk()->fPlugInID, 3u) << "the host's identity fields are left alone";
        // Marker, then the type prefix and name, then the value with its highest byte first: 0.5
        // as an IEEE double is 0x3FE0000000000000. Saved sessions depend on this layout, so a
        // change here means old chunks no longer match.
        EXPECT_EQ (buffer.Data(), (Bytes { 0x01, 0x01, 0x01, 0x01,
                                           'd', '_', 'i', 'n', 'p', 'u', 't', 'G', 'a', 'i', 'n', 0x00,
                                           0x3F, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }));
    }

    TEST_F (EffectTest, ChunkRequestsNeedTheSizeFirstAndTheirOwnIdentifier)
    {
        // A separate effect, so that no earlier size request can influence the result.
        TestEffect fresh ({ { "a", 0.5f } });
        ChunkBuffer buffer (64);
        EXPECT_EQ (fresh.GetChunk (elck, buffer.chunk()), AAX_ERROR_INCORRECT_CHUNK_SIZE) << "no size asked before";
        EXPECT_EQ (buffer.Data(), Bytes (64, 0xEE)) << "nothing written";

        uint32_t size = 9;
        EXPECT_EQ (effect.GetChunkSize (juce, &size), AAX_ERROR_INVALID_CHUNK_ID);
        EXPECT_EQ (size, 0u);
        EXPECT_EQ (effect.GetChunk (juce, buffer.chunk()), AAX_ERROR_INVALID_CHUNK_ID);
        EXPECT_EQ (effect.SetChunk (juce, buffer.chunk()), AAX_ERROR_INVALID_CHUNK_ID);
    }

    TEST_F (EffectTest, RestoreRequestsTheSavedValuesAndKeepsOnesNotInTheChunk)
    {
        // 0.125 and 0.375 are exact in both float and double, so the restored values can be
        // compared with EXPECT_EQ. 0.9 is not, which is why it is compared as 0.9f further down.
        effect.UpdateParameterNormalizedValue ("inputGain", 0.125, AAX_eUpdateSource_Parameter);
        effect.UpdateParameterNormalizedValue ("drive", 0.375, AAX_eUpdateSource_Parameter);
        const auto saved = SaveControls (effect);

        effect.UpdateParameterNormalizedValue ("inputGain", 0.9, AAX_eUpdateSource_Parameter);
        effect.UpdateParameterNormalizedValue ("drive", 0.9, AAX_eUpdateSource_Parameter);
        // Clears the log so that the two sets counted below are those made by SetChunk.
        host.requests.clear();

        ASSERT_EQ (effect.SetChunk (elck, saved->chunk()), AAX_SUCCESS);
        EXPECT_EQ (effect.Value ("drive"), 0.9f) << "values travel as requests through the host";
        EXPECT_EQ (host.RequestsOf ("set").size(), 2u) << "the bypass is not in the chunk";
        effect.ConfirmRequests (host);
        EXPECT_EQ (effect.Value ("inputGain"), 0.125);
        EXPECT_EQ (effect.Value ("drive"), 0.375);

        // A chunk from a set without "drive": drive keeps its value.
        AAX_CChunkDataParser other;
        other.StoreDouble ("inputGain", 0.25);
        // Sized from the parser before its data is fetched, in the same order as a host saving a
        // chunk.
        ChunkBuffer partial (static_cast<uint32_t> (other.ComputeChunkSize()));
        ASSERT_EQ (other.GetChunkData (partial.chunk()), AAX_SUCCESS);
        ASSERT_EQ (effect.SetChunk (elck, partial.chunk()), AAX_SUCCESS);
        effect.ConfirmRequests (host);
        EXPECT_EQ (effect.Value ("inputGain"), 0.25);
        EXPECT_EQ (effect.Value ("drive"), 0.375);
    }

    TEST_F (EffectTest, RestoreFromEmptyOrDamagedDataChangesNothing)
    {
        // In turn: a complete marker with no entries, half a marker, and an entry cut off inside
        // its name, with neither terminator nor value. Each is accepted with success but must lead
        // to no request.
        for (const Bytes& data : { Bytes { 1, 1, 1, 1 }, Bytes { 1, 1 }, Bytes { 1, 1, 1, 1, 'd', '_', 'd', 'r', 'i', 'v', 'e' } })
        {
            GuardedChunk chunk (data);
            EXPECT_EQ (effect.SetChunk (elck, chunk.get()), AAX_SUCCESS);
        }

        EXPECT_TRUE (host.RequestsOf ("set").empty());
    }

    TEST_F (EffectTest, CompareTellsTheSavedStateFromAChangedOne)
    {
        const auto saved = SaveControls (effect);
        AAX_CBoolean equal = 0;

        EXPECT_EQ (effect.CompareActiveChunk (saved->chunk(), &equal), AAX_SUCCESS);
        EXPECT_EQ (equal, 1);

        // Changes a parameter that is not saved in this chunk; the state must still count as
        // equal.
        effect.UpdateParameterNormalizedValue (cDefaultMasterBypassID, 1.0, AAX_eUpdateSource_Parameter);
        effect.CompareActiveChunk (saved->chunk(), &equal);
        EXPECT_EQ (equal, 1) << "the bypass is not part of the controls";

        effect.UpdateParameterNormalizedValue ("drive", 0.7, AAX_eUpdateSource_Parameter);
        effect.CompareActiveChunk (saved->chunk(), &equal);
        EXPECT_EQ (equal, 0);

        // Well formed but without any values. Parameters missing from the chunk make the
        // comparison unequal, although a restore from it would change nothing.
        GuardedChunk markerOnly ({ 1, 1, 1, 1 });
        equal = 1;
        effect.CompareActiveChunk (markerOnly.get(), &equal);
        EXPECT_EQ (equal, 0);
    }

    TEST_F (EffectTest, ChunkOfAnotherIdentifierNeverComparesEqual)
    {
        // The framework's own chunk (the whole plug-in state) is not this class's to judge: an
        // "equal" answer would let the host take a changed state for the saved one.
        auto saved = SaveControls (effect);
        // The payload stays identical to the current state, so the identifier alone must decide
        // the answer.
        saved->chunk()->fChunkID = juce;

        AAX_CBoolean equal = 1;
        EXPECT_EQ (effect.CompareActiveChunk (saved->chunk(), &equal), AAX_SUCCESS);
        EXPECT_EQ (equal, 0);
    }

    TEST (EffectParameters, AssertionReportsCarryTheirFixedLines)
    {
        // Collects the assertion reports so that the test can inspect them; it has to exist before
        // the effects that trigger them.
        fake::ScopedHostServices services;
        fake::InstanceHost host;

        // More identifiers left out of the chunk than parameters exist.
        struct OverExcluding : TestEffect
        {
            using TestEffect::TestEffect;
            AAX_Result EffectInit() override
            {
                // One parameter less the two names "x" and "y" gives a count below zero, which
                // triggers the report. The null adds no report of its own, and Initialize still
                // succeeds.
                ExcludeFromChunk ("x");
                ExcludeFromChunk ("y");
                ExcludeFromChunk (nullptr);
                return TestEffect::EffectInit();
            }
        } overExcluding ({ { "a", 0.5f } });
        ASSERT_EQ (overExcluding.Initialize (host.Unknown()), AAX_SUCCESS);
        ASSERT_EQ (services.services.asserts.size(), 1u);
        // Condition, position and flags are compared literally, so changing what the class reports
        // also means changing these expectations.
        EXPECT_EQ (services.services.asserts[0].condition, "mNumChunkedParameters >= 0");
        EXPECT_EQ (services.services.asserts[0].line, 137);
        EXPECT_EQ (services.services.asserts[0].flags, 1);
        overExcluding.Uninitialize();

        // A count that runs past the registry: building and comparing report the gap and go on.
        struct Gappy : TestEffect
        {
            using TestEffect::TestEffect;
            // Claims two parameters while one is registered, so a loop over the count finds no
            // parameter at index 1.
            AAX_Result GetNumberOfParameters (int32_t* n) const override { *n = 2; return AAX_SUCCESS; }
        } gappy ({ { "a", 0.5f } });
        ASSERT_EQ (gappy.Initialize (host.Unknown()), AAX_SUCCESS);
        // Drops whatever initialization reported, so the single report expected below belongs to
        // GetChunkSize.
        services.services.asserts.clear();

        uint32_t size = 0;
        gappy.GetChunkSize (elck, &size);
        ASSERT_EQ (services.services.asserts.size(), 1u);
        EXPECT_EQ (services.services.asserts[0].condition, "NULL != parameter");
        EXPECT_EQ (services.services.asserts[0].line, 844);

        const auto saved = SaveControls (gappy);
        AAX_CBoolean equal = 0;
        gappy.CompareActiveChunk (saved->chunk(), &equal);
        EXPECT_EQ (equal, 1);
        // Looks at the last report because SaveControls builds the chunk again and may add its own
        // before the comparison runs. The gap is reported but does not make the states unequal.
        EXPECT_EQ (services.services.asserts.back().line, 692);
        gappy.Uninitialize();
    }

    //==============================================================================
    TEST_F (EffectTest, ValuesConfirmedOnOneThreadAreReadOnAnother)
    {
        // The host confirms automation on one thread while another generates coefficients and
        // reads values (under ThreadSanitizer an unsynchronised value is reported).
        effect.Dispatcher().RegisterPacket ("drive", 5);
        std::atomic<bool> stop { false };

        std::thread confirmer ([&]
        {
            // Cycles through 0.00 to 0.99. The last pass has i = 1999, and 1999 % 100 = 99, so the
            // final value is 0.99.
            for (int i = 0; i < 2000; ++i)
                effect.UpdateParameterNormalizedValue ("drive", (i % 100) / 100.0, AAX_eUpdateSource_Parameter);

            stop = true;
        });

        double sum = 0.0;

        // May run any number of times, even none if the other thread finishes first, so the checks
        // below do not depend on the number of reads.
        while (! stop)
        {
            effect.GenerateCoefficients();
            sum += effect.Value ("drive");
        }

        // Must come before the final read, so that the last update is complete and visible, and
        // before the thread object is destroyed, since destroying a joinable std::thread
        // terminates the program.
        confirmer.join();
        // The values lie between 0 and 1, so the sum cannot be negative; a NaN picked up on the
        // way would also fail this check.
        EXPECT_GE (sum, 0.0);
        EXPECT_NEAR (effect.Value ("drive"), 0.99, 1e-6);
    }
}
