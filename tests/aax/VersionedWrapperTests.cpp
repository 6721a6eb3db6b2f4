/*
 * Tests the AAX_V wrapper classes against fakes that offer a chosen set of interface versions. A
 * wrapper receives a host object as IACFUnknown, queries it for the versions it knows, then
 * forwards a call to the version that has the operation or answers a fixed code when that version
 * is absent. The fakes record what reaches them and keep their reference count in an AcfRefCore
 * member. Where a test expects a count of 0, the wrapper lives in an inner block, because its
 * references are given back only when it is destroyed. The fakes are plain locals or members and
 * have to outlive the wrappers built on them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IACFController.h"
#include "AAX_IACFPageTable.h"
#include "AAX_IACFPropertyMap.h"
#include "AAX_IACFPrivateDataAccess.h"
#include "AAX_IACFViewContainer.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VCollection.h"
#include "AAX_VController.h"
#include "AAX_VFeatureInfo.h"
#include "AAX_VHostServices.h"
#include "AAX_VPageTable.h"
#include "AAX_VPropertyMap.h"
#include "AAX_VTransport.h"
#include "AAX_VPrivateDataAccess.h"
#include "AAX_VViewContainer.h"
#include "FakeHost.h"

namespace
{
    // Neither 0 nor negative, so a forwarded answer cannot be mistaken for plain success or for
    // one of the negative codes that a wrapper makes up itself.
    constexpr AAX_Result hostResult = 5; // what every fake host operation answers

    // Forms the whole body of a fake method: it logs the method's name, then answers hostResult.
    // It also works in const methods because the call log is mutable.
    #define FAKE_CALL(name) { calls.push_back (#name); return hostResult; }

    /** A controller that offers the versions it is told to, plus the automation interface. */
    class FakeController : public AAX_IACFController_V5,
                           public AAX_IACFController_V7,
                           public AAX_IACFAutomationDelegate,
                           public IACFComponentFactory
    {
    public:
        // The list holds the version numbers to offer, in any combination, gaps included. With {
        // 1, 6, 7 } a query for version 2 finds nothing, although the class implements its
        // methods.
        explicit FakeController (std::vector<int> versions, bool withAutomation = false, bool withFactory = false)
        {
            for (int v : versions)
            {
                // Each interface ID is paired with a pointer to exactly that interface. Versions 1
                // to 5 are reached through the V5 base and 6 and 7 through the V7 base, since the
                // two are separate bases of this class. Other numbers are ignored.
                switch (v)
                {
                    case 1: core.Offer (IID_IAAXControllerV1, static_cast<AAX_IACFController*> (V5())); break;
                    case 2: core.Offer (IID_IAAXControllerV2, static_cast<AAX_IACFController_V2*> (V5())); break;
                    case 3: core.Offer (IID_IAAXControllerV3, static_cast<AAX_IACFController_V3*> (V5())); break;
                    case 4: core.Offer (IID_IAAXControllerV4, static_cast<AAX_IACFController_V4*> (V5())); break;
                    case 5: core.Offer (IID_IAAXControllerV5, V5()); break;
                    case 6: core.Offer (IID_IAAXControllerV6, static_cast<AAX_IACFController_V6*> (V7())); break;
                    case 7: core.Offer (IID_IAAXControllerV7, V7()); break;
                    default: break;
                }
            }

            // The same object answers for the automation interface, so a wrapper that queries both
            // it and the controller adds to one shared count.
            if (withAutomation)
                core.Offer (IID_IAAXAutomationDelegateV1, static_cast<AAX_IACFAutomationDelegate*> (this));

            if (withFactory)
                core.Offer (IID_IACFComponentFactory, static_cast<IACFComponentFactory*> (this));
        }

        ACFRESULT QueryInterface (const acfIID& iid, void** out) override { return core.Query (iid, out); }
        // Counting never deletes the object: the fakes are locals of the tests, and the count must
        // still be readable after the last release.
        acfUInt32 AddRef() override  { return static_cast<acfUInt32> (++core.refs); }
        acfUInt32 Release() override { return static_cast<acfUInt32> (--core.refs); }

        AAX_Result GetEffectID (AAX_IString*) const override                            FAKE_CALL (GetEffectID)
        AAX_Result GetSampleRate (AAX_CSampleRate*) const override                       FAKE_CALL (GetSampleRate)
        AAX_Result GetInputStemFormat (AAX_EStemFormat*) const override                  FAKE_CALL (GetInputStemFormat)
        AAX_Result GetOutputStemFormat (AAX_EStemFormat*) const override                 FAKE_CALL (GetOutputStemFormat)
        AAX_Result GetSignalLatency (int32_t*) const override                            FAKE_CALL (GetSignalLatency)
        AAX_Result GetCycleCount (AAX_EProperty, AAX_CPropertyValue*) const override     FAKE_CALL (GetCycleCount)
        AAX_Result GetTODLocation (AAX_CTimeOfDay*) const override                       FAKE_CALL (GetTODLocation)
        AAX_Result SetSignalLatency (int32_t) override                                   FAKE_CALL (SetSignalLatency)
        AAX_Result SetCycleCount (AAX_EProperty*, AAX_CPropertyValue*, int32_t) override FAKE_CALL (SetCycleCount)
        AAX_Result PostPacket (AAX_CFieldIndex, const void*, uint32_t) override          FAKE_CALL (PostPacket)
        AAX_Result GetCurrentMeterValue (AAX_CTypeID, float*) const override             FAKE_CALL (GetCurrentMeterValue)
        AAX_Result GetMeterPeakValue (AAX_CTypeID, float*) const override                FAKE_CALL (GetMeterPeakValue)
        AAX_Result ClearMeterPeakValue (AAX_CTypeID) const override                      FAKE_CALL (ClearMeterPeakValue)
        AAX_Result GetMeterClipped (AAX_CTypeID, AAX_CBoolean*) const override           FAKE_CALL (GetMeterClipped)
        AAX_Result ClearMeterClipped (AAX_CTypeID) const override                        FAKE_CALL (ClearMeterClipped)
        AAX_Result GetMeterCount (uint32_t*) const override                              FAKE_CALL (GetMeterCount)
        AAX_Result GetNextMIDIPacket (AAX_CFieldIndex*, AAX_CMidiPacket*) override       FAKE_CALL (GetNextMIDIPacket)
        AAX_Result GetHybridSignalLatency (int32_t*) const override                      FAKE_CALL (GetHybridSignalLatency)
        AAX_Result GetIsAudioSuite (AAX_CBoolean* out) const override                    { *out = 1; calls.push_back ("GetIsAudioSuite"); return hostResult; }
        AAX_Result GetHostName (AAX_IString*) const override                             FAKE_CALL (GetHostName)
        AAX_Result GetPlugInTargetPlatform (AAX_CTargetPlatform*) const override         FAKE_CALL (GetPlugInTargetPlatform)
        AAX_Result GetIsAAXNativePlugIn (AAX_CBoolean*) const override                   FAKE_CALL (GetIsAAXNativePlugIn)
        AAX_Result GetCurrentAutomationTimestamp (AAX_CTransportCounter*) const override FAKE_CALL (GetCurrentAutomationTimestamp)
        AAX_Result GetHostVersion (uint32_t*) const override                             FAKE_CALL (GetHostVersion)
        AAX_Result GetMaxBufferLength (int32_t*) const override                          FAKE_CALL (GetMaxBufferLength)

        AAX_Result SendNotification (AAX_CTypeID type, const void* data, uint32_t size) override
        {
            // Written out instead of using FAKE_CALL because the arguments have to be kept for the
            // tests to compare.
            calls.push_back ("SendNotification");
            // The bytes are copied by length, so zeros inside or at the end survive, and the copy
            // outlasts the caller's buffer. A null pointer is flagged separately, because null and
            // an empty payload both give an empty string.
            notifications.push_back ({ type, data != nullptr ? std::string (static_cast<const char*> (data), size) : std::string(), size, data == nullptr });
            return hostResult;
        }

        // The four table-copy methods only remember which table they were given and answer
        // pageTableResult: 0 lets the copy succeed, and the page table test sets -1 to have it
        // refused. They put nothing into the table.
        AAX_Result CreateTableCopyForEffect (AAX_CPropertyValue, AAX_CPropertyValue, AAX_CPropertyValue, uint32_t, int32_t, IACFUnknown* table) const override
        { calls.push_back ("CreateTableCopyForEffect"); lastTable = table; return pageTableResult; }
        AAX_Result CreateTableCopyForLayout (const char*, const char*, uint32_t, int32_t, IACFUnknown* table) const override
        { calls.push_back ("CreateTableCopyForLayout"); lastTable = table; return pageTableResult; }
        AAX_Result CreateTableCopyForEffectFromFile (const char*, int32_t, AAX_CPropertyValue, AAX_CPropertyValue, AAX_CPropertyValue, uint32_t, int32_t, IACFUnknown* table) const override
        { calls.push_back ("CreateTableCopyForEffectFromFile"); lastTable = table; return pageTableResult; }
        AAX_Result CreateTableCopyForLayoutFromFile (const char*, int32_t, const char*, uint32_t, int32_t, IACFUnknown* table) const override
        { calls.push_back ("CreateTableCopyForLayoutFromFile"); lastTable = table; return pageTableResult; }

        AAX_Result RegisterParameter (AAX_CParamID) override                        FAKE_CALL (RegisterParameter)
        AAX_Result UnregisterParameter (AAX_CParamID) override                      FAKE_CALL (UnregisterParameter)
        AAX_Result PostSetValueRequest (AAX_CParamID, double) const override        FAKE_CALL (PostSetValueRequest)
        AAX_Result PostCurrentValue (AAX_CParamID, double) const override           FAKE_CALL (PostCurrentValue)
        AAX_Result PostTouchRequest (AAX_CParamID) override                         FAKE_CALL (PostTouchRequest)
        AAX_Result PostReleaseRequest (AAX_CParamID) override                       FAKE_CALL (PostReleaseRequest)
        AAX_Result GetTouchState (AAX_CParamID, AAX_CBoolean*) override             FAKE_CALL (GetTouchState)

        ACFRESULT CreateInstance (const acfCLSID& clsid, IACFUnknown*, const acfIID& iid, void** out) override
        {
            // Only the page-table class can be created, and only after a test has set pageTable.
            // The same fake is handed out at each creation, and QueryInterface adds the reference
            // that the creator then owns.
            if (pageTable != nullptr && clsid == CLSID_AAXPageTable)
                return pageTable->QueryInterface (iid, out);

            *out = nullptr;
            // The output was cleared first, so a caller that looks only at the pointer also sees
            // the failure.
            return ACF_E_NOINTERFACE;
        }

        struct Notification { AAX_CTypeID type; std::string bytes; uint32_t size; bool nullData; };

        // Its count covers the queries for controller, automation and factory alike, so 0 means
        // that all of them were given back.
        AcfRefCore core;
        // Mutable because many of the logged interface methods are const.
        mutable std::vector<std::string> calls;
        std::vector<Notification> notifications;
        // Not owned: the test keeps the table alive for as long as the controller may create from
        // it.
        IACFUnknown* pageTable = nullptr;
        AAX_Result pageTableResult = 0;
        // Held without a reference and used only to compare addresses, so it does not disturb the
        // table's count.
        mutable IACFUnknown* lastTable = nullptr;

        // The class has IACFUnknown behind several bases, so a direct conversion would be
        // ambiguous; going through the V5 base picks one of them.
        IACFUnknown* Unknown() { return static_cast<AAX_IACFController_V5*> (this); }

    private:
        // These two convert to a single base, from which the casts in the constructor go on to the
        // older versions without ambiguity.
        AAX_IACFController_V5* V5() { return this; }
        AAX_IACFController_V7* V7() { return this; }
    };

    /** A page table; only its identity and reference count matter here. */
    class FakePageTable : public AAX_IACFPageTable_V2
    {
    public:
        ACF_UNKNOWN_FROM (core)

        FakePageTable()
        {
            // Both versions are the same object under two IDs. A wrapper that queries both
            // therefore holds two references on one count.
            core.Offer (IID_IAAXPageTableV1, static_cast<AAX_IACFPageTable*> (this));
            core.Offer (IID_IAAXPageTableV2, static_cast<AAX_IACFPageTable_V2*> (this));
        }

        AAX_Result Clear() override { return hostResult; }
        AAX_Result Empty (AAX_CBoolean&) const override { return hostResult; }
        // Sets an output as well as a result, so a test can see that both come back through the
        // wrapper: 3 pages and the answer 5.
        AAX_Result GetNumPages (int32_t& n) const override { n = 3; return hostResult; }
        AAX_Result InsertPage (int32_t) override { return hostResult; }
        AAX_Result RemovePage (int32_t) override { return hostResult; }
        AAX_Result GetNumMappedParameterIDs (int32_t, int32_t&) const override { return hostResult; }
        AAX_Result ClearMappedParameter (int32_t, int32_t) override { return hostResult; }
        AAX_Result GetMappedParameterID (int32_t, int32_t, AAX_IString&) const override { return hostResult; }
        AAX_Result MapParameterID (AAX_CParamID, int32_t, int32_t) override { return hostResult; }
        AAX_Result GetNumParametersWithNameVariations (int32_t&) const override { return hostResult; }
        AAX_Result GetNameVariationParameterIDAtIndex (int32_t, AAX_IString&) const override { return hostResult; }
        AAX_Result GetNumNameVariationsForParameter (AAX_CParamID, int32_t&) const override { return hostResult; }
        AAX_Result GetParameterNameVariationAtIndex (AAX_CParamID, int32_t, AAX_IString&, int32_t&) const override { return hostResult; }
        AAX_Result GetParameterNameVariationOfLength (AAX_CParamID, int32_t, AAX_IString&) const override { return hostResult; }
        AAX_Result ClearParameterNameVariations() override { return hostResult; }
        AAX_Result ClearNameVariationsForParameter (AAX_CParamID) override { return hostResult; }
        AAX_Result SetParameterNameVariation (AAX_CParamID, const AAX_IString&, int32_t) override { return hostResult; }

        AcfRefCore core;
    };

    /** A property map that offers versions 1 to 3 or only the first. */
    class FakePropertyMap : public AAX_IACFPropertyMap_V3
    {
    public:
        ACF_UNKNOWN_FROM (core)

        explicit FakePropertyMap (int newestVersion = 3)
        {
            // The first version is there whatever the argument is. With 2 the second joins it, and
            // with 3 all of them are offered.
            core.Offer (IID_IAAXPropertyMapV1, static_cast<AAX_IACFPropertyMap*> (this));
            if (newestVersion >= 2) core.Offer (IID_IAAXPropertyMapV2, static_cast<AAX_IACFPropertyMap_V2*> (this));
            if (newestVersion >= 3) core.Offer (IID_IAAXPropertyMapV3, static_cast<AAX_IACFPropertyMap_V3*> (this));
        }

        AAX_CBoolean GetValue (AAX_EProperty id, AAX_CPropertyValue* out) const override
        {
            // A missing property answers 0 and leaves the output untouched; the value is written
            // only when the answer is 1.
            const auto found = values.find (id);
            if (found == values.end()) return 0;
            *out = found->second;
            return 1;
        }

        AAX_Result AddProperty (AAX_EProperty id, AAX_CPropertyValue value) override
        {
            // Logged before the refusal check, so the list shows each attempt that reached the
            // host, refused ones included.
            added.push_back (id);
            // The property's number is part of the code, so a test can tell whose refusal came
            // back: for property 52 the answer lies 52 below AAX_ERROR_INVALID_ARGUMENT.
            if (refused.count (id) != 0) return AAX_ERROR_INVALID_ARGUMENT - static_cast<int32_t> (id);
            values[id] = value;
            return 0;
        }

        AAX_Result RemoveProperty (AAX_EProperty id) override { values.erase (id); return 0; }
        AAX_Result AddPropertyWithIDArray (AAX_EProperty, const AAX_CTypeID*, uint32_t) override { return hostResult; }
        AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty, const AAX_CTypeID**, uint32_t*) const override { return 1; }
        AAX_CBoolean GetPointerValue (AAX_EProperty id, const void** out) const override
        {
            // Pointers have a map of their own, so a property stored with AddProperty is not found
            // here, nor the other way round.
            const auto found = pointers.find (id);
            if (found == pointers.end()) return 0;
            *out = found->second;
            return 1;
        }
        AAX_Result AddPointerProperty (AAX_EProperty id, const void* value) override { pointers[id] = value; return 0; }

        AcfRefCore core;
        std::map<int32_t, AAX_CPropertyValue> values;
        std::map<int32_t, const void*> pointers;
        std::vector<int32_t> added;
        // Only the presence of a key counts; the bool is not read, so an entry set to false would
        // refuse too.
        std::map<int32_t, bool> refused;
    };

    //==============================================================================
    TEST (VHostServices, ForwardsToTheNewestVersionThatHasTheOperation)
    {
        // A row gives the versions on offer and the answer expected from each of the three
        // operations.
        struct Case { std::vector<int> versions; AAX_Result trace, stackTrace, assertReport; };
        // The rows tie each operation to one version: Trace to 1, StackTrace to 2 and
        // HandleAssertFailure to 3. With { 3 } alone Trace still fails, so a newer version does
        // not stand in for an older one. The code for a missing version also depends on the
        // operation: StackTrace answers -20009, the other two -20004.
        const Case cases[] = {
            { { 1, 2, 3 }, hostResult, 0, 0 },
            { { 1 },       hostResult, -20009, -20004 },
            { { 1, 2 },    hostResult, 0, -20004 },
            { { 3 },       -20004, -20009, 0 },
            { {},          -20004, -20009, -20004 },
        };

        for (const auto& c : cases)
        {
            fake::Host host;
            fake::HostServices services (c.versions);
            // Only Trace is set to 5; the other two operations are expected to answer 0 when their
            // version is present, so the rows tell them apart.
            services.traceResult = hostResult;
            host.Register (CLSID_AAXHostServices, &services);

            {
                AAX_VHostServices wrapper (host.Unknown());
                // The count is 3 in the row without versions too, so a failed creation does not
                // keep the wrapper from trying the remaining ones.
                EXPECT_EQ (host.creations, 3); // one creation per version
                EXPECT_EQ (wrapper.Trace (1, "t"), c.trace);
                EXPECT_EQ (wrapper.StackTrace (1, 2, "s"), c.stackTrace);
                EXPECT_EQ (wrapper.HandleAssertFailure ("f", 1, "c", 1), c.assertReport);
            }

            // Read after the inner block, once the wrapper's destructor has run; inside it the
            // count would still include the versions held.
            EXPECT_EQ (services.core.refs, 0) << "every version released";
            EXPECT_EQ (host.core.refs, 0) << "the factory released";
        }
    }

    TEST (VHostServices, FactoryQueryThatSucceedsWithNullRaisesTheComponentModelCode)
    {
        fake::Host broken (fake::Host::FactoryMode::nullPointer);
        // The query reports success but delivers no factory, so checking the result code alone
        // would not be enough. The constructor has to notice the null pointer and throw.
        EXPECT_THROW ({ AAX_VHostServices wrapper (broken.Unknown()); }, ACFRESULT);

        // EXPECT_THROW checks only the exception's type, so a second wrapper is built to catch the
        // value and compare it. That something is thrown at all is covered by the check before.
        try { AAX_VHostServices wrapper (broken.Unknown()); }
        catch (ACFRESULT code) { EXPECT_EQ (code, static_cast<ACFRESULT> (0x80000005)); }
    }

    TEST (VController, FirstVersionOnlyHost)
    {
        FakeController host ({ 1 });
        {
            AAX_VController controller (host.Unknown());
            AAX_CString text;
            AAX_CSampleRate rate = 0;
            AAX_EStemFormat format = AAX_eStemFormat_None;
            int32_t i32 = 0;
            uint32_t u32 = 0;
            float f = 0;
            // A value that is neither 0 nor 1, so that a write by the wrapper can be noticed.
            AAX_CBoolean flag = 7;
            AAX_CTimeOfDay tod = 0;
            AAX_CPropertyValue pv = 0;
            AAX_EProperty prop = AAX_eProperty_NoID;
            AAX_CFieldIndex port = 0;
            AAX_CMidiPacket packet;
            AAX_CTransportCounter counter = 0;
            AAX_CTargetPlatform platform = 0;

            // Slots 1 to 10 and 13 to 19: the host's first version answers.
            const AAX_Result reached[] = {
                controller.GetEffectID (&text), controller.GetSampleRate (&rate), controller.GetInputStemFormat (&format),
                controller.GetOutputStemFormat (&format), controller.GetSignalLatency (&i32),
                controller.GetCycleCount (AAX_eProperty_NoID, &pv), controller.GetTODLocation (&tod),
                controller.SetSignalLatency (64), controller.SetCycleCount (&prop, &pv, 1), controller.PostPacket (3, &i32, 4),
                controller.GetCurrentMeterValue (1, &f), controller.GetMeterPeakValue (1, &f), controller.ClearMeterPeakValue (1),
                controller.GetMeterCount (&u32), controller.GetMeterClipped (1, &flag), controller.ClearMeterClipped (1),
                controller.GetNextMIDIPacket (&port, &packet),
            };

            for (auto r : reached)
                EXPECT_EQ (r, hostResult);

            // A braced list is evaluated from left to right, so the host's log must show the calls
            // in the order in which they are written above. Comparing whole lists also catches a
            // method forwarded to the wrong neighbour, which the equal results of 5 would hide.
            const std::vector<std::string> expectedCalls {
                "GetEffectID", "GetSampleRate", "GetInputStemFormat", "GetOutputStemFormat", "GetSignalLatency",
                "GetCycleCount", "GetTODLocation", "SetSignalLatency", "SetCycleCount", "PostPacket",
                "GetCurrentMeterValue", "GetMeterPeakValue", "ClearMeterPeakValue", "GetMeterCount",
                "GetMeterClipped", "ClearMeterClipped", "GetNextMIDIPacket" };
            EXPECT_EQ (host.calls, expectedCalls);
            // Emptied so that the check at the end of the block sees only calls made from here on.
            host.calls.clear();

            // Slots 11, 12 and 20 to 27 belong to later versions.
            const AAX_Result missing[] = {
                controller.SendNotification (AAX_FOURCC ('A', 'X', 't', 'n')), controller.SendNotification (AAX_FOURCC ('A', 'X', 't', 'n'), nullptr, 0),
                controller.GetHybridSignalLatency (&i32), controller.GetIsAudioSuite (&flag), controller.GetHostName (&text),
                controller.GetPlugInTargetPlatform (&platform), controller.GetIsAAXNativePlugIn (&flag),
                controller.GetCurrentAutomationTimestamp (&counter), controller.GetMaxBufferLength (&i32),
                controller.GetHostVersion (&u32),
            };

            // The codes come from the wrapper alone: the fake would have answered 5 if one of
            // these calls had reached it.
            for (auto r : missing)
                EXPECT_EQ (r, AAX_ERROR_UNIMPLEMENTED);

            // Set again because the list above already passed this flag to two calls. Without the
            // reset, a 0 left by one of them would look like the work of the next call.
            flag = 7;
            controller.GetIsAudioSuite (&flag);
            EXPECT_EQ (flag, 0) << "the audio-suite flag is defined even without the second version";

            // Functions that return a table have no room for a code, so a missing version shows as
            // a null pointer.
            EXPECT_EQ (controller.CreateTableCopyForEffect (1, 2, 3, 4, 5), nullptr);
            EXPECT_EQ (controller.CreateTableCopyForLayout ("e", "l", 4, 5), nullptr);
            EXPECT_EQ (controller.CreateTableCopyForEffectFromFile ("p", 0, 1, 2, 3, 4, 5), nullptr);
            EXPECT_EQ (controller.CreateTableCopyForLayoutFromFile ("p", 0, "l", 4, 5), nullptr);
            EXPECT_TRUE (host.calls.empty()) << "nothing of a missing version is called";
        }
        EXPECT_EQ (host.core.refs, 0);
    }

    TEST (VController, NewestVersionsAndNotificationArguments)
    {
        FakeController host ({ 1, 2, 3, 4, 5 });
        AAX_VController controller (host.Unknown());
        AAX_CBoolean flag = 0;
        uint32_t u32 = 0;

        // The fake writes 1 for this method, so flag and result together show that the host
        // answered and the wrapper did not put its own 0 there.
        EXPECT_EQ (controller.GetIsAudioSuite (&flag), hostResult);
        EXPECT_EQ (flag, 1);
        EXPECT_EQ (controller.GetHostVersion (&u32), hostResult);
        // The null pointer is passed on without a check by the wrapper; the fake ignores its
        // argument and answers 5 as usual.
        EXPECT_EQ (controller.GetMaxBufferLength (nullptr), hostResult);

        const char payload[] = "ab";
        // The form without data must arrive as a null pointer with size 0, which the checks on the
        // first notification confirm.
        EXPECT_EQ (controller.SendNotification (AAX_FOURCC ('A', 'X', 't', 'n')), hostResult);
        // The array has three bytes with its terminating zero, but the stated size is 2, so
        // exactly "ab" may arrive.
        EXPECT_EQ (controller.SendNotification (AAX_FOURCC ('A', 'X', 'o', 'f'), payload, 2), hostResult);
        // An assertion that ends the test, because the lines after it index both entries.
        ASSERT_EQ (host.notifications.size(), 2u);
        EXPECT_EQ (host.notifications[0].type, static_cast<AAX_CTypeID> (AAX_FOURCC ('A', 'X', 't', 'n')));
        EXPECT_TRUE (host.notifications[0].nullData);
        EXPECT_EQ (host.notifications[0].size, 0u);
        EXPECT_EQ (host.notifications[1].bytes, "ab");
    }

    TEST (VController, PageTablesComeFromTheFactoryAndBelongToTheCaller)
    {
        // Declared before the host and the controller, so it is destroyed after them and is still
        // there for their last releases.
        FakePageTable table;
        // Version 1 plus the two versions from the V7 base, no automation, and the factory from
        // which the controller creates the empty table.
        FakeController host ({ 1, 6, 7 }, false, true);
        host.pageTable = &table;

        {
            AAX_VController controller (host.Unknown());
            // The caller has to delete the returned table, hence the unique_ptr.
            std::unique_ptr<AAX_IPageTable> copy (controller.CreateTableCopyForEffect (1, 2, 3, 4, 5));
            ASSERT_NE (copy, nullptr);
            // The host gets the table as IACFUnknown, so the fake's address is converted the same
            // way before comparing. Equal addresses mean that the host fills the very table the
            // factory made, not the wrapper around it.
            EXPECT_EQ (host.lastTable, static_cast<IACFUnknown*> (static_cast<AAX_IACFPageTable_V2*> (&table)));
            int32_t pages = 0;
            // Shows that the returned wrapper talks to the fake: the result 5 and the 3 pages are
            // both the fake's own.
            EXPECT_EQ (copy->GetNumPages (pages), hostResult);
            EXPECT_EQ (pages, 3);
            // The count runs as follows: creation adds one, the wrapper's queries for versions 1
            // and 2 add two, and giving up the creation reference leaves 3 - 1 = 2.
            EXPECT_EQ (table.core.refs, 2) << "the wrapper holds both versions, the creation reference is gone";
            copy.reset();
            EXPECT_EQ (table.core.refs, 0);

            // The count is back at 0 here, so the same fake can serve a second creation, this time
            // through the variant that names a file.
            std::unique_ptr<AAX_IPageTable> fromFile (controller.CreateTableCopyForLayoutFromFile ("p", 0, "l", 4, 5));
            EXPECT_NE (fromFile, nullptr);
            fromFile.reset();

            // Creating the table still works; only the host's copy into it fails. The controller
            // then owns a table that nobody will receive and has to give it back before it returns
            // null.
            host.pageTableResult = -1;
            EXPECT_EQ (controller.CreateTableCopyForLayout ("e", "l", 4, 5), nullptr);
            EXPECT_EQ (table.core.refs, 0) << "a refused table is released";
        }

        EXPECT_EQ (host.core.refs, 0);
    }

    TEST (VWrappers, NullHostObjectAnswersMissingResults)
    {
        // Without a host object no version is found. Operations of a wrapper's first version then
        // answer AAX_ERROR_NULL_OBJECT, and those of later versions AAX_ERROR_UNIMPLEMENTED, as
        // GetSampleRate and SendNotification show. The exceptions follow below.
        AAX_VController controller (nullptr);
        AAX_CSampleRate rate = 0;
        EXPECT_EQ (controller.GetSampleRate (&rate), AAX_ERROR_NULL_OBJECT);
        EXPECT_EQ (controller.SendNotification (AAX_FOURCC ('A', 'X', 't', 'n')), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (controller.CreateTableCopyForEffect (1, 2, 3, 4, 5), nullptr);

        // The transport keeps the same split: the tempo gives the null-object code, while the
        // selection start and the start request count as unimplemented.
        AAX_VTransport transport (nullptr);
        double tempo = 0;
        int64_t location = 0;
        EXPECT_EQ (transport.GetCurrentTempo (&tempo), AAX_ERROR_NULL_OBJECT);
        EXPECT_EQ (transport.GetTimelineSelectionStartPosition (&location), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (transport.RequestTransportStart(), AAX_ERROR_UNIMPLEMENTED);

        AAX_VViewContainer view (nullptr);
        AAX_Point size (10.0f, 20.0f);
        uint32_t modifiers = 0;
        // The view's type, pointer and size calls do not report an error without a host: they give
        // 0, null and 0. Its modifier and mouse calls do answer with a code.
        EXPECT_EQ (view.GetType(), 0);
        EXPECT_EQ (view.GetPtr(), nullptr);
        EXPECT_EQ (view.SetViewSize (size), 0) << "JUCE's editor treats 0 as success";
        EXPECT_EQ (view.GetModifiers (&modifiers), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (view.HandleParameterMouseDown ("p", 0), AAX_ERROR_UNIMPLEMENTED);

        AAX_VPageTable pageTable (nullptr);
        EXPECT_EQ (pageTable.Clear(), AAX_ERROR_UNIMPLEMENTED) << "a page table answers -20009 for its first version too";

        AAX_VAutomationDelegate automation (nullptr);
        // A name change is sent as a controller notification rather than through the automation
        // interface, which is why its code differs from that of RegisterParameter.
        EXPECT_EQ (automation.RegisterParameter ("p"), AAX_ERROR_NULL_OBJECT);
        EXPECT_EQ (automation.ParameterNameChanged ("p"), AAX_ERROR_UNIMPLEMENTED);

        AAX_VCollection collection (nullptr);
        // Getters that return objects give null here, so callers must test the pointer;
        // AddPackageName can return a code and does.
        EXPECT_EQ (collection.DescriptionHost(), nullptr);
        EXPECT_EQ (collection.NewPropertyMap(), nullptr);
        EXPECT_EQ (collection.AddPackageName ("RYX"), AAX_ERROR_NULL_OBJECT);
    }

    TEST (VAutomationDelegate, ForwardsAndNotifiesNameChangesThroughTheController)
    {
        // Version 2 is needed besides the automation interface: the second half of this test shows
        // that name changes fail without it.
        FakeController host ({ 1, 2 }, true);
        {
            AAX_VAutomationDelegate automation (host.Unknown());
            EXPECT_EQ (automation.PostSetValueRequest ("gain", 0.25), hostResult);
            EXPECT_EQ (automation.PostTouchRequest ("gain"), hostResult);

            // With its terminating zero this identifier takes 32 bytes, the size expected in the
            // notification.
            const std::string id31 (31, 'p');
            EXPECT_EQ (automation.ParameterNameChanged (id31.c_str()), hostResult);
            ASSERT_EQ (host.notifications.size(), 1u);
            // The first letter sits in the highest byte: 0x41 is A, 0x58 X, 0x70 p and 0x6E n.
            EXPECT_EQ (host.notifications[0].type, 0x4158706Eu); // 'AXpn'
            EXPECT_EQ (host.notifications[0].size, 32u) << "the terminating zero is sent too";
            // Adding a char of value zero lengthens the string to 32, so the comparison covers the
            // terminator as well. A C string comparison would stop before it.
            EXPECT_EQ (host.notifications[0].bytes, id31 + '\0');

            // No zero anywhere in the 40 bytes: the wrapper has to stop looking for one within the
            // buffer, since an unbounded strlen would run past its end.
            char unterminated[40];
            std::memset (unterminated, 'q', sizeof (unterminated));
            EXPECT_EQ (automation.ParameterNameChanged (unterminated), AAX_ERROR_INVALID_PARAMETER_ID);
            EXPECT_EQ (automation.ParameterNameChanged (""), AAX_ERROR_INVALID_PARAMETER_ID);
            // Still the single notification from before, so neither the unterminated nor the empty
            // identifier was sent.
            EXPECT_EQ (host.notifications.size(), 1u);
        }
        EXPECT_EQ (host.core.refs, 0);

        // The automation interface is present but the controller stops at version 1. A valid
        // identifier is then answered as unimplemented, because there is nothing to send the
        // notification through.
        FakeController noV2 ({ 1 }, true);
        AAX_VAutomationDelegate automation (noV2.Unknown());
        EXPECT_EQ (automation.ParameterNameChanged ("gain"), AAX_ERROR_UNIMPLEMENTED);
    }

    TEST (VViewContainer, ReleasesTheVersionsItQueried)
    {
        struct View : AAX_IACFViewContainer_V3
        {
            ACF_UNKNOWN_FROM (core)
            View()
            {
                // All three versions lead to one object with one count, so a single version left
                // unreleased would show in the final check.
                core.Offer (IID_IAAXViewContainerV1, static_cast<AAX_IACFViewContainer*> (this));
                core.Offer (IID_IAAXViewContainerV2, static_cast<AAX_IACFViewContainer_V2*> (this));
                core.Offer (IID_IAAXViewContainerV3, static_cast<AAX_IACFViewContainer_V3*> (this));
            }
            int32_t GetType() override { return AAX_eViewContainer_Type_HWND; }
            // Its own address serves as the window handle, a value the test can recognise without
            // a real window.
            void* GetPtr() override { return this; }
            AAX_Result GetModifiers (uint32_t* m) override { *m = AAX_eModifiers_Shift; return 0; }
            AAX_Result SetViewSize (AAX_Point&) override { return hostResult; }
            AAX_Result HandleParameterMouseDown (AAX_CParamID, uint32_t) override { return hostResult; }
            AAX_Result HandleParameterMouseDrag (AAX_CParamID, uint32_t) override { return hostResult; }
            AAX_Result HandleParameterMouseUp (AAX_CParamID, uint32_t) override { return hostResult; }
            AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID*, uint32_t, uint32_t) override { return hostResult; }
            AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID*, uint32_t, uint32_t) override { return hostResult; }
            AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID*, uint32_t, uint32_t) override { return hostResult; }
            // Enter and exit answer 6 and 7 instead of 5, so a wrapper that mixed them up, or sent
            // them to another mouse method, would be caught.
            AAX_Result HandleParameterMouseEnter (AAX_CParamID, uint32_t) override { return hostResult + 1; }
            AAX_Result HandleParameterMouseExit (AAX_CParamID, uint32_t) override { return hostResult + 2; }
            AcfRefCore core;
        } view;

        {
            AAX_VViewContainer wrapper (&view);
            AAX_Point size;
            uint32_t modifiers = 0;
            // The number is written out, so the test also holds the constant for a window handle
            // to its value of 3.
            EXPECT_EQ (wrapper.GetType(), 3);
            EXPECT_EQ (wrapper.GetPtr(), &view);
            EXPECT_EQ (wrapper.SetViewSize (size), hostResult);
            // The fake answers 0 here, unlike the 5 of its neighbours, and the modifiers show that
            // the output pointer was passed through.
            EXPECT_EQ (wrapper.GetModifiers (&modifiers), 0);
            EXPECT_EQ (modifiers, static_cast<uint32_t> (AAX_eModifiers_Shift));
            EXPECT_EQ (wrapper.HandleParameterMouseEnter ("p", 0), hostResult + 1);
            EXPECT_EQ (wrapper.HandleParameterMouseExit ("p", 0), hostResult + 2);
        }

        // Each query added a reference; a wrapper that kept them would keep the host's window
        // object alive after the editor let go of it.
        EXPECT_EQ (view.core.refs, 0);
    }

    TEST (VPrivateDataAccess, ForwardsAndReleasesWhatItQueried)
    {
        struct Access : AAX_IACFPrivateDataAccess
        {
            ACF_UNKNOWN_FROM (core)
            Access() { core.Offer (IID_IAAXPrivateDataAccessV1, static_cast<AAX_IACFPrivateDataAccess*> (this)); }
            // Read answers 5 and write 6, so swapping the two in the wrapper would show.
            AAX_Result ReadPortDirect (AAX_CFieldIndex, uint32_t, uint32_t, void*) override { return hostResult; }
            AAX_Result WritePortDirect (AAX_CFieldIndex, uint32_t, uint32_t, const void*) override { return hostResult + 1; }
            AcfRefCore core;
        } access;

        {
            AAX_VPrivateDataAccess wrapper (&access);
            char byte = 0;
            EXPECT_EQ (wrapper.ReadPortDirect (1, 0, 1, &byte), hostResult);
            EXPECT_EQ (wrapper.WritePortDirect (1, 0, 1, &byte), hostResult + 1);
            // This interface is offered in one version only, so a live wrapper holds exactly one
            // reference.
            EXPECT_EQ (access.core.refs, 1);
        }

        EXPECT_EQ (access.core.refs, 0);

        AAX_VPrivateDataAccess missing (nullptr);
        // The null wrapper answers by itself; neither the size of 0 nor the null buffer plays a
        // part in the result.
        EXPECT_EQ (missing.ReadPortDirect (1, 0, 0, nullptr), AAX_ERROR_NULL_OBJECT);
    }

    //==============================================================================
    struct MapHost
    {
        // A host whose property map can be created, with or without the description service. The
        // tests use that service to tell newer hosts from older ones, and mapVersion sets the
        // newest map interface on offer.
        explicit MapHost (bool withDescriptionHost, int mapVersion = 3) : map (mapVersion)
        {
            // The host gets the address of this object's own map, so a MapHost has to stay where
            // it is while wrappers use it.
            host.Register (CLSID_AAXPropertyMap, &map);
            if (withDescriptionHost)
                host.OfferDescriptionHost();
        }

        fake::Host host;
        FakePropertyMap map;
    };

    TEST (VPropertyMap, OlderHostsGetOnlyTheStemFormatsTheyKnow)
    {
        // The value is unsigned because entries such as 0xFF9C0000 do not fit a positive 32-bit
        // int.
        struct Case { AAX_EProperty id; uint32_t value; AAX_Result expected; };
        // The expected code is that of the older host, with -20039 for a format it does not know.
        // Property and value both count: 0xFFFE0002 is refused as an output format but accepted as
        // a manufacturer ID, where it is just a number.
        const Case cases[] = {
            { AAX_eProperty_InputStemFormat,  static_cast<uint32_t> (AAX_STEM_FORMAT (12, 8)), 0 },
            { AAX_eProperty_InputStemFormat,  static_cast<uint32_t> (AAX_STEM_FORMAT (13, 9)), -20039 },
            { AAX_eProperty_OutputStemFormat, 0xFF9C0000u, 0 },
            { AAX_eProperty_OutputStemFormat, 0xFFFF0000u, 0 },
            { AAX_eProperty_OutputStemFormat, 0xFFFE0002u, -20039 },
            { AAX_eProperty_OutputStemFormat, static_cast<uint32_t> (AAX_eStemFormat_Stereo), 0 },
            { AAX_eProperty_ManufacturerID,   0xFFFE0002u, 0 },
        };

        for (const auto& c : cases)
        {
            // A fresh pair for each row, so the list of added properties starts empty and shows
            // this row's attempt only.
            MapHost older (false);
            MapHost newer (true);
            std::unique_ptr<AAX_VPropertyMap> olderMap (AAX_VPropertyMap::Create (older.host.Unknown()));
            std::unique_ptr<AAX_VPropertyMap> newerMap (AAX_VPropertyMap::Create (newer.host.Unknown()));
            ASSERT_NE (olderMap, nullptr);

            // Keeps the 32 bits and reads them as signed: 0xFFFF0000 becomes -65536.
            const auto value = static_cast<AAX_CPropertyValue> (c.value);
            EXPECT_EQ (olderMap->AddProperty (c.id, value), c.expected) << std::hex << c.value;
            // Compares two conditions: for an expected 0 the list must have an entry, and for
            // -20039 it must be empty.
            EXPECT_EQ (older.map.added.empty(), c.expected != 0) << "a refused format never reaches the host";
            EXPECT_EQ (newerMap->AddProperty (c.id, value), 0) << "a host with the description service takes every value";
        }
    }

    TEST (VPropertyMap, CombinedStemFormatRunsInputThenOutput)
    {
        MapHost h (true);
        // Only the output half is refused, so the input half succeeds first and the two results
        // differ.
        h.map.refused[AAX_eProperty_OutputStemFormat] = true;
        std::unique_ptr<AAX_VPropertyMap> map (AAX_VPropertyMap::Create (h.host.Unknown()));

        // One call on the wrapper becomes two on the host: property 51 is stored with result 0,
        // then 52 is logged and refused, and that refusal is returned.
        const AAX_Result result = map->AddProperty (AAX_eProperty_StemFormat, AAX_eStemFormat_Stereo);
        EXPECT_EQ (result, AAX_ERROR_INVALID_ARGUMENT - AAX_eProperty_OutputStemFormat) << "the output's refusal";
        // The combined property itself is not in the list, so the host sees only the two single
        // ones.
        EXPECT_EQ (h.map.added, (std::vector<int32_t> { 51, 52 }));
    }

    TEST (VPropertyMap, PointerPropertiesWithoutTheThirdVersionStayLocal)
    {
        // A map without the third version has no pointer methods for the wrapper to call.
        MapHost h (false, 2);
        std::unique_ptr<AAX_VPropertyMap> map (AAX_VPropertyMap::Create (h.host.Unknown()));
        // Only its address is used, as a recognisable pointer; it is stored and compared but never
        // called as a function.
        int marker = 0;
        const void* read = nullptr;

        EXPECT_EQ (map->AddPointerProperty (AAX_eProperty_NativeProcessProc, static_cast<const void*> (&marker)), 0);
        EXPECT_TRUE (map->GetPointerProperty (AAX_eProperty_NativeProcessProc, &read));
        EXPECT_EQ (read, &marker);
        // The host's map stayed empty, so the pointer just read back came from the wrapper's own
        // storage.
        EXPECT_TRUE (h.map.pointers.empty());

        // Local storage does not take every property: 43 is turned down, and reading it afterwards
        // finds nothing.
        EXPECT_EQ (map->AddPointerProperty (static_cast<AAX_EProperty> (43), static_cast<const void*> (&marker)), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_FALSE (map->GetPointerProperty (static_cast<AAX_EProperty> (43), &read));
        // This property is stored, so the false comes from the null output pointer, which must not
        // be written to.
        EXPECT_FALSE (map->GetPointerProperty (AAX_eProperty_NativeProcessProc, nullptr));
        // Gives the host's own map object, not the wrapper.
        EXPECT_EQ (map->GetIUnknown(), static_cast<IACFUnknown*> (static_cast<AAX_IACFPropertyMap_V2*> (&h.map)));

        MapHost v3 (false, 3);
        std::unique_ptr<AAX_VPropertyMap> hostMap (AAX_VPropertyMap::Create (v3.host.Unknown()));
        // The same property 43 that was turned down above is accepted here, because with the third
        // version the decision is the host's.
        EXPECT_EQ (hostMap->AddPointerProperty (static_cast<AAX_EProperty> (43), static_cast<const void*> (&marker)), 0);
        EXPECT_EQ (v3.map.pointers.size(), 1u) << "with the third version the host stores pointers";
    }

    TEST (VCollection, HostVersionFromTheHostInformation)
    {
        fake::Host host;
        host.OfferHostInformation();
        uint32_t version = 0;

        {
            AAX_VCollection collection (host.Unknown());
            // The host could answer here, so the code is about the null output alone and differs
            // from the one for a missing host interface.
            EXPECT_EQ (collection.GetHostVersion (nullptr), AAX_ERROR_NULL_ARGUMENT);
            EXPECT_EQ (collection.GetHostVersion (&version), 0);
            EXPECT_EQ (version, host.hostVersion);

            // Changed after the collection was built, and the next call already notices it: the
            // version is asked for anew each time, not remembered from the successful call before.
            host.versionDataType = 3;
            EXPECT_EQ (collection.GetHostVersion (&version), AAX_ERROR_INVALID_ARGUMENT);
        }

        fake::Host noInformation;
        AAX_VCollection collection (noInformation.Unknown());
        // Without the host information interface there is nobody to ask, which gives the
        // null-object code even though the host itself exists.
        EXPECT_EQ (collection.GetHostVersion (&version), AAX_ERROR_NULL_OBJECT);
    }

    TEST (VCollection, DescriptionHostHandsOutOwnedFeatureInformation)
    {
        fake::Host host;
        host.OfferDescriptionHost();

        {
            AAX_VCollection collection (host.Unknown());
            // Ends the test on null, because the next line calls through this pointer.
            ASSERT_NE (collection.DescriptionHost(), nullptr);

            // The caller owns the acquired information. Being declared after the collection, it is
            // destroyed first, while the description host it came from still exists.
            std::unique_ptr<const AAX_IFeatureInfo> info (collection.DescriptionHost()->AcquireFeatureProperties (AAXATTR_ClientFeature_StemFormat));
            ASSERT_NE (info, nullptr);
            EXPECT_TRUE (info->ID() == AAXATTR_ClientFeature_StemFormat);

            // Starts from a value the fake does not report, so the supported level can only come
            // from the call.
            AAX_ESupportLevel level = AAX_eSupportLevel_Uninitialized;
            EXPECT_EQ (info->SupportLevel (level), 0);
            EXPECT_EQ (level, AAX_eSupportLevel_Supported);
            // One reference for as long as the information object lives; it is gone once the block
            // has closed.
            EXPECT_EQ (host.featureInfo.core.refs, 1);
        }

        EXPECT_EQ (host.featureInfo.core.refs, 0);
        EXPECT_EQ (host.core.refs, 0) << "the collection released the host and its two interfaces";
    }
}
