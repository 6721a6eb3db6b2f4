/*
 * Tests the library's base classes for an effect's GUI, its direct data and its host processor
 * against fake host objects. The GUI tests share a fixture that keeps an effect, a GUI that logs
 * the hooks it receives and a window fake; they initialise the GUI, set or clear its container and
 * compare the log and the reference counts. Objects made with new start without a reference, so a
 * test adds its own first and expects the last Release to return zero. Local host objects are not
 * kept alive by references, so they have to be let go before they leave scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AAX_CEffectDirectData.h"
#include "AAX_CEffectGUI.h"
#include "AAX_CHostProcessor.h"
#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_IACFHostProcessorDelegate.h"
#include "AAX_IACFPrivateDataAccess.h"
#include "AAX_IACFViewContainer.h"
#include "AAX_IPrivateDataAccess.h"
#include "FakeHost.h"
#include "FakeInstanceHost.h"
#include "FrameworkHooksStub.h"
#include "TestEffect.h"

namespace
{
    /** The host object a GUI is initialised with: the instance's controller and transport, and
        the effect's own interface when asked for the effect parameters. */
    class GuiHost : public IACFUnknown
    {
    public:
        // The effect may be null; a query for the effect parameters then goes to the instance like
        // any other.
        explicit GuiHost (IACFUnknown* effectUnknown) : effect (effectUnknown) {}

        // Splits the interfaces between two objects. References taken by a query are counted by
        // the object that answered it, and references to the host itself by refs, which is why the
        // tests add refs and instance.core.refs.
        ACFRESULT QueryInterface (const acfIID& iid, void** out) override
        {
            if (iid == IID_IAAXEffectParametersV1 && effect != nullptr)
                return effect->QueryInterface (iid, out);

            return instance.QueryInterface (iid, out);
        }

        // Counts without ever deleting, because the object lives in the fixture or on a test's
        // stack.
        acfUInt32 AddRef() override  { return static_cast<acfUInt32> (++refs); }
        acfUInt32 Release() override { return static_cast<acfUInt32> (--refs); }

        fake::InstanceHost instance;
        // Not owned: the effect has to outlive this host.
        IACFUnknown* effect;
        int refs = 0;
    };

    /** The host window: all three versions, type 3 (a native window). */
    class ViewContainer : public AAX_IACFViewContainer_V3
    {
    public:
        ACF_UNKNOWN_FROM (core)

        ViewContainer()
        {
            // One interface pointer per version, so a GUI that keeps all three holds three
            // references on this object.
            core.Offer (IID_IAAXViewContainerV1, static_cast<AAX_IACFViewContainer*> (this));
            core.Offer (IID_IAAXViewContainerV2, static_cast<AAX_IACFViewContainer_V2*> (this));
            core.Offer (IID_IAAXViewContainerV3, static_cast<AAX_IACFViewContainer_V3*> (this));
        }

        int32_t GetType() override { return AAX_eViewContainer_Type_HWND; }
        // Its own address serves as the window handle, which lets a test tell which container the
        // GUI has in use.
        void* GetPtr() override { return this; }
        AAX_Result GetModifiers (uint32_t* m) override { *m = 0; return 0; }
        AAX_Result SetViewSize (AAX_Point&) override { return 0; }
        AAX_Result HandleParameterMouseDown (AAX_CParamID, uint32_t) override { return 0; }
        AAX_Result HandleParameterMouseDrag (AAX_CParamID, uint32_t) override { return 0; }
        AAX_Result HandleParameterMouseUp (AAX_CParamID, uint32_t) override { return 0; }
        AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID*, uint32_t, uint32_t) override { return 0; }
        AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID*, uint32_t, uint32_t) override { return 0; }
        AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID*, uint32_t, uint32_t) override { return 0; }
        AAX_Result HandleParameterMouseEnter (AAX_CParamID, uint32_t) override { return 0; }
        AAX_Result HandleParameterMouseExit (AAX_CParamID, uint32_t) override { return 0; }

        AcfRefCore core;
    };

    /** Logs the view operations and the parameter reports the base makes. */
    class RecordingGUI : public AAX_CEffectGUI
    {
    public:
        // Keeps a reference to the caller's log. The destructor writes there too, so the log has
        // to live longer than the GUI.
        explicit RecordingGUI (std::vector<std::string>& logTo) : log (logTo) {}
        ~RecordingGUI() override { log.push_back ("destroyed"); }

        // This and the next two log the hook's name and do not call the base, so the log gives the
        // order in which the base ran them.
        void CreateViewContents() override  { log.push_back ("contents"); }
        void CreateViewContainer() override { log.push_back ("attach"); }
        void DeleteViewContainer() override { log.push_back ("detach"); }
        // The ID becomes part of the entry, which shows the parameters reported and their order.
        AAX_Result ParameterUpdated (AAX_CParamID id) override { log.push_back (std::string ("updated ") + id); return AAX_SUCCESS; }

        std::vector<std::string>& log;
    };

    // Gives each test an initialised effect and a GUI that is not yet initialised, since how and
    // with what host that happens is what the tests vary.
    class GuiTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The test's own reference; without it the first reference given back by someone else
            // would delete the effect.
            effect->AddRef();
            // The effect gets a host of its own, apart from the GUI's, so the counts of the two
            // can be checked separately.
            ASSERT_EQ (effect->Initialize (effectHost.Unknown()), AAX_SUCCESS);
            gui->AddRef();
        }

        // The GUI goes first because it may still hold the effect. The effect's last Release must
        // then return 0, which fails if a GUI has left a reference behind.
        void TearDown() override
        {
            // Null when a test has already released the GUI for the last time.
            if (gui != nullptr)
                gui->Release();

            effect->Uninitialize();
            EXPECT_EQ (effect->Release(), 0u);
        }

        fake::InstanceHost effectHost;
        TestEffect* effect = new TestEffect ({ { "a", 0.1f }, { "b", 0.2f } }, true);
        // Reads effect, so it must stay declared after it: members are initialised in the order of
        // their declaration.
        GuiHost host { effect->GetPrivateUnknown() };
        ViewContainer view;
        // Declared before gui, whose constructor binds to it.
        std::vector<std::string> log;
        RecordingGUI* gui = new RecordingGUI (log);
    };

    // Initialising creates the contents but attaches and reports nothing; setting the container
    // attaches first and then reports the parameters, so the view exists when the values arrive.
    TEST_F (GuiTest, AttachingReportsEveryParameterOnce)
    {
        ASSERT_EQ (gui->Initialize (&host), AAX_SUCCESS);
        EXPECT_EQ (log, (std::vector<std::string> { "contents" }));
        // Compared as the interface type, since the GUI answers with an interface pointer and the
        // effect is held by its own class.
        EXPECT_EQ (gui->GetEffectParameters(), static_cast<AAX_IEffectParameters*> (effect));
        EXPECT_NE (gui->GetController(), nullptr);
        EXPECT_NE (gui->Transport(), nullptr);
        EXPECT_EQ (gui->GetViewContainer(), nullptr);
        EXPECT_EQ (gui->GetViewContainerType(), AAX_eViewContainer_Type_NULL);

        ASSERT_EQ (gui->SetViewContainer (&view), AAX_SUCCESS);
        // Two IDs come from the list given to TestEffect; the effect's MasterBypassID follows
        // them.
        EXPECT_EQ (log, (std::vector<std::string> { "contents", "attach", "updated a", "updated b", "updated MasterBypassID" }));
        EXPECT_EQ (gui->GetViewContainerType(), AAX_eViewContainer_Type_HWND);
        EXPECT_EQ (gui->GetViewContainerPtr(), &view);
    }

    // A new container takes the place of the old one with a second attach and no detach in
    // between.
    TEST_F (GuiTest, ReplacingTheContainerAttachesAgainAndLetsGoOfTheOldOne)
    {
        // Leaves scope before TearDown releases the GUI, so the test has to clear the container
        // itself before it ends.
        ViewContainer second;
        gui->Initialize (&host);
        gui->SetViewContainer (&view);
        gui->SetViewContainer (&second);

        // All references on the first window are back as soon as the second is set.
        EXPECT_EQ (view.core.refs, 0);
        // One for each version of the interface that the fake offers.
        EXPECT_EQ (second.core.refs, 3);
        EXPECT_EQ (gui->GetViewContainerPtr(), &second);
        EXPECT_EQ (std::count (log.begin(), log.end(), "attach"), 2);
        EXPECT_EQ (std::count (log.begin(), log.end(), "detach"), 0);

        gui->SetViewContainer (nullptr); // as a host does before its window goes
        EXPECT_EQ (second.core.refs, 0);
    }

    // Follows the references through clearing, uninitialising and a second initialisation of the
    // same GUI.
    TEST_F (GuiTest, ClearingAndUninitialisingDetachOnceAndReleaseEverything)
    {
        gui->Initialize (&host);
        // What the effect itself holds on its host. Uninitialising the GUI has to leave this
        // number alone, so it is compared with the value and not with zero.
        const int effectRefs = effectHost.core.refs;
        // Proves that there is something to release; otherwise the later check for zero would pass
        // without showing anything.
        ASSERT_GT (host.refs + host.instance.core.refs, 0);

        EXPECT_EQ (gui->SetViewContainer (nullptr), AAX_SUCCESS);
        EXPECT_EQ (log.back(), "detach") << "clearing detaches even when nothing was set";

        gui->SetViewContainer (&view);
        gui->SetViewContainer (nullptr);
        EXPECT_EQ (view.core.refs, 0) << "the view container's queried interfaces were kept";

        // Emptied so that an entry found afterwards can come from Uninitialize alone.
        log.clear();
        EXPECT_EQ (gui->Uninitialize(), AAX_SUCCESS);
        EXPECT_TRUE (log.empty()) << "no second detach after the container was cleared";
        EXPECT_EQ (host.refs + host.instance.core.refs, 0);
        EXPECT_EQ (gui->GetEffectParameters(), nullptr);
        EXPECT_EQ (effectHost.core.refs, effectRefs);

        // Uninitialising with a container still set detaches through the derived class.
        gui->Initialize (&host);
        gui->SetViewContainer (&view);
        log.clear();
        gui->Uninitialize();
        EXPECT_EQ (log, (std::vector<std::string> { "detach" }));
        EXPECT_EQ (view.core.refs, 0);
    }

    // Releasing the GUI without Uninitialize still gives back the container and the host, but the
    // derived class's detach hook is not called.
    TEST_F (GuiTest, LastReleaseWithAContainerSetDropsItWithoutDetaching)
    {
        gui->Initialize (&host);
        gui->SetViewContainer (&view);
        log.clear();

        // The counter lives in a shared stub and is not reset here, so the test compares it with
        // its earlier value.
        const int workBefore = frameworkStub.messageThreadWorkRuns;
        EXPECT_EQ (gui->Release(), 0u);
        // The object is deleted; the null keeps TearDown from releasing it again.
        gui = nullptr;

        EXPECT_EQ (log, (std::vector<std::string> { "destroyed" }));
        EXPECT_EQ (frameworkStub.messageThreadWorkRuns, workBefore + 1) << "the deletion runs as message-thread work";
        EXPECT_EQ (view.core.refs, 0);
        EXPECT_EQ (host.refs + host.instance.core.refs, 0);
    }

    // The three calls make one piece of work each, for the contents, the attach and the detach.
    // The parameter reports made while attaching add none of their own.
    TEST_F (GuiTest, ViewOperationsRunAsMessageThreadWork)
    {
        const int before = frameworkStub.messageThreadWorkRuns;
        gui->Initialize (&host);
        gui->SetViewContainer (&view);
        gui->SetViewContainer (nullptr);
        EXPECT_EQ (frameworkStub.messageThreadWorkRuns, before + 3);
    }

    // A failed initialisation creates no contents, but the GUI stays usable: its controller exists
    // and answers with an error, and updating or uninitialising still succeeds.
    TEST_F (GuiTest, NullHostObjectLeavesAnEmptyController)
    {
        EXPECT_EQ (gui->Initialize (nullptr), AAX_ERROR_NOT_INITIALIZED);
        EXPECT_TRUE (log.empty());
        ASSERT_NE (gui->GetController(), nullptr);
        AAX_CSampleRate rate = 0;
        // The controller object is there with no host behind it, so its calls report a null
        // object.
        EXPECT_EQ (gui->GetController()->GetSampleRate (&rate), AAX_ERROR_NULL_OBJECT);
        EXPECT_EQ (gui->UpdateAllParameters(), AAX_SUCCESS);
        EXPECT_EQ (gui->Uninitialize(), AAX_SUCCESS);
    }

    // The query for the effect parameters succeeds, but with an object the library did not make.
    // The GUI has to give null instead of treating that pointer as its own class.
    TEST_F (GuiTest, EffectParametersThatAreNotTheLibrarysObjectGiveNull)
    {
        // A host object answering with some other implementation of the interface.
        struct ForeignHost : IACFUnknown
        {
            ACFRESULT QueryInterface (const acfIID& iid, void** out) override
            {
                if (iid == IID_IAAXEffectParametersV1)
                {
                    *out = static_cast<IACFUnknown*> (this);
                    // Success together with a non-null pointer: the result code alone does not
                    // reveal the foreign object.
                    return ACF_OK;
                }

                *out = nullptr;
                return ACF_E_NOINTERFACE;
            }
            // A constant count is enough for an object on the stack that is never deleted through
            // Release.
            acfUInt32 AddRef() override  { return 1; }
            acfUInt32 Release() override { return 1; }
        } impostor;

        gui->Initialize (&impostor);
        EXPECT_EQ (gui->GetEffectParameters(), nullptr);
        // Needed before the impostor leaves scope, because TearDown releases the GUI later.
        gui->Uninitialize();
    }

    // When the number of parameters cannot be read, attaching goes on without reports and leaves
    // one trace.
    TEST_F (GuiTest, ParameterCountFailureIsTracedOnce)
    {
        fake::ScopedHostServices services;

        struct NoCount : TestEffect
        {
            using TestEffect::TestEffect;
            // The one override; everything else about this effect behaves as in TestEffect.
            AAX_Result GetNumberOfParameters (int32_t*) const override { return AAX_ERROR_NULL_OBJECT; }
        };

        auto* failing = new NoCount ({ { "a", 0.0f } });
        failing->AddRef();
        // Used in place of the fixture's host, so the GUI finds the failing effect and not the one
        // SetUp prepared.
        GuiHost failingHost (failing->GetPrivateUnknown());
        gui->Initialize (&failingHost);
        gui->SetViewContainer (&view);

        ASSERT_EQ (services.services.traces.size(), 1u);
        EXPECT_EQ (services.services.traces[0].first, 0x10000000);
        EXPECT_EQ (services.services.traces[0].second, "AAX_CEffectGUI::UpdateAllParameters - error getting the number of parameters");
        // rfind with position 0 looks for the text at the very start, so this counts the entries
        // that begin with "updated".
        EXPECT_EQ (std::count_if (log.begin(), log.end(), [] (const std::string& s) { return s.rfind ("updated", 0) == 0; }), 0);

        // The GUI may hold the failing effect and its host, and both end with this test, so it
        // lets go of them here.
        gui->Uninitialize();
        EXPECT_EQ (failing->Release(), 0u);
    }

    // Both GUI versions lead to the same pointer, while the unknown is a separate private object
    // with its own address.
    TEST_F (GuiTest, InnerQueryGivesTheMainInterfaceOrThePrivateOne)
    {
        void* out = nullptr;
        ASSERT_EQ (gui->QueryInterface (IID_IAAXEffectGUIV1, &out), ACF_OK);
        EXPECT_EQ (out, static_cast<AAX_IEffectGUI*> (gui));
        ASSERT_EQ (gui->QueryInterface (IID_IAAXEffectGUIV2, &out), ACF_OK);
        EXPECT_EQ (out, static_cast<AAX_IEffectGUI*> (gui));
        ASSERT_EQ (gui->QueryInterface (IID_IACFUnknown, &out), ACF_OK);
        EXPECT_EQ (out, gui->GetPrivateUnknown());
        EXPECT_NE (out, static_cast<void*> (static_cast<AAX_IEffectGUI*> (gui)));
        EXPECT_EQ (gui->QueryInterface (IID_IAAXEffectParametersV1, &out), ACF_E_NOINTERFACE);
        // A failed query also clears the pointer, which still held the unknown from the query
        // before.
        EXPECT_EQ (out, nullptr);

        // Gives back the references of the three successful queries; the one from SetUp stays for
        // TearDown.
        for (int i = 0; i < 3; ++i)
            gui->Release();
    }

    // The GUI is not initialised here: these answers do not depend on a host.
    TEST_F (GuiTest, FixedAnswersOfTheBase)
    {
        AAX_Point size (1.0f, 2.0f);
        AAX_CString label;
        EXPECT_EQ (gui->GetViewSize (&size), AAX_SUCCESS);
        // Success does not mean that a size was given, so the caller's own values stay as they
        // were.
        EXPECT_EQ (size.vert, 1.0f) << "the base writes nothing";
        EXPECT_EQ (gui->GetCustomLabel (AAX_ePlugInStrings_Analysis, &label), AAX_ERROR_NULL_OBJECT);
        EXPECT_EQ (gui->NotificationReceived (0, nullptr, 0), AAX_SUCCESS);
        EXPECT_EQ (gui->Draw (nullptr), AAX_SUCCESS);
        EXPECT_EQ (gui->TimerWakeup(), AAX_SUCCESS);
        EXPECT_EQ (gui->SetControlHighlightInfo ("a", 1, AAX_eHighlightColor_Red), AAX_SUCCESS);
        EXPECT_EQ (gui->CanPerformOperation (0), AAX_SUCCESS);
    }

    //==============================================================================
    class PrivateAccess : public AAX_IACFPrivateDataAccess
    {
    public:
        ACF_UNKNOWN_FROM (core)
        PrivateAccess() { core.Offer (IID_IAAXPrivateDataAccessV1, static_cast<AAX_IACFPrivateDataAccess*> (this)); }
        // Notes the field and reports success without filling the buffer, so the caller's byte
        // stays as it was.
        AAX_Result ReadPortDirect (AAX_CFieldIndex field, uint32_t, uint32_t, void*) override { lastField = field; return 0; }
        AAX_Result WritePortDirect (AAX_CFieldIndex, uint32_t, uint32_t, const void*) override { return 0; }
        AcfRefCore core;
        // Starts at -1, so that a read of field 4 cannot be confused with no read at all.
        AAX_CFieldIndex lastField = -1;
    };

    // Follows direct data through its life: the query, a failed and a working initialisation, one
    // access to the private data, and the release.
    TEST (EffectDirectData, InitialisesQueriesAndHandsOverThePrivateData)
    {
        struct Reader : AAX_CEffectDirectData
        {
            // Returns a number other than success so that the test can see it come out of
            // Initialize.
            AAX_Result InitializeDirectData() override { ++initHooks; return 7; }
            AAX_Result UpdatePrivateData (AAX_IPrivateDataAccess* access) override
            {
                char byte = 0;
                return access->ReadPortDirect (4, 0, 1, &byte);
            }
            int initHooks = 0;
        };

        fake::InstanceHost effectHost;
        auto* effect = new TestEffect ({});
        effect->AddRef();
        GuiHost host (effect->GetPrivateUnknown());
        PrivateAccess access;

        auto* reader = new Reader();
        reader->AddRef();
        void* out = nullptr;
        ASSERT_EQ (reader->QueryInterface (IID_IAAXEffectDirectDataV2, &out), ACF_OK);
        EXPECT_EQ (out, static_cast<AAX_IEffectDirectData*> (reader));
        // Gives back the reference taken by the query and leaves the test's own.
        reader->Release();

        // Lives on the stack and is never released, so it takes part in no counting. The hook must
        // not run when there is no host object.
        Reader unhosted;
        EXPECT_EQ (unhosted.Initialize (nullptr), AAX_ERROR_NOT_INITIALIZED);
        EXPECT_EQ (unhosted.initHooks, 0);

        EXPECT_EQ (reader->Initialize (&host), 7) << "the initialisation hook's result";
        EXPECT_EQ (reader->initHooks, 1);
        // The effect is available although Initialize returned 7: the hook's result is passed on
        // and does not undo the lookup.
        EXPECT_NE (reader->EffectParameters(), nullptr);

        EXPECT_EQ (reader->AccessPrivateData (&access), AAX_SUCCESS);
        EXPECT_EQ (access.lastField, 4);
        // The access lasts for the length of the call, so no reference to it may remain
        // afterwards.
        EXPECT_EQ (access.core.refs, 0);
        EXPECT_EQ (reader->NotificationReceived (0, nullptr, 0), AAX_SUCCESS);

        EXPECT_EQ (reader->Uninitialize(), AAX_SUCCESS);
        EXPECT_EQ (host.instance.core.refs, 0);
        EXPECT_EQ (reader->Release(), 0u);
        // Comes after the reader's release; a result of 0 shows that the reader kept nothing of
        // the effect.
        EXPECT_EQ (effect->Release(), 0u);
    }

    // Covers a host processor with and without its delegate: the mapping of ranges, the position,
    // the forwarded calls and the answers of the base.
    TEST (HostProcessor, RangesPositionDelegateAndFixedAnswers)
    {
        struct Delegate : AAX_IACFHostProcessorDelegate
        {
            ACF_UNKNOWN_FROM (core)
            Delegate() { core.Offer (IID_IAAXHostProcessorDelegateV1, static_cast<AAX_IACFHostProcessorDelegate*> (this)); }
            // Keeps the location and returns 11, a value that can be recognised when GetAudio
            // hands it back.
            AAX_Result GetAudio (const float* const*, int32_t, int64_t location, int32_t*) override { lastLocation = location; return 11; }
            int32_t GetSideChainInputNum() override { return 2; }
            AcfRefCore core;
            int64_t lastLocation = -1;
        } host;

        struct Shifting : AAX_CHostProcessor
        {
            // Moves the range by ten samples, so that input and output positions differ and a
            // mix-up of the two would show. It writes through both pointers without checking them.
            AAX_Result MapInputRange (int64_t start, int64_t end, int64_t* outStart, int64_t* outEnd) override
            {
                *outStart = start + 10;
                *outEnd = end + 10;
                return AAX_SUCCESS;
            }
        };

        auto* processor = new Shifting();
        processor->AddRef();
        void* out = nullptr;
        ASSERT_EQ (processor->QueryInterface (IID_IAAXHostProcessorV1, &out), ACF_OK);
        ASSERT_EQ (processor->QueryInterface (IID_IAAXHostProcessorV2, &out), ACF_OK);
        // Two releases for the two successful queries above.
        processor->Release();
        processor->Release();

        Shifting unhosted;
        EXPECT_EQ (unhosted.Initialize (nullptr), AAX_ERROR_NOT_INITIALIZED);
        // With no delegate to ask, the answer is 0; with this one it is 2.
        EXPECT_EQ (unhosted.GetSideChainInputNum(), 0);

        EXPECT_EQ (processor->Initialize (&host), AAX_SUCCESS);

        int64_t start = 0, end = 0;
        // The null pointer has to be caught before MapInputRange runs, since the override would
        // write through it.
        EXPECT_EQ (processor->SetInputRange (1, 2, nullptr, &end), AAX_ERROR_PLUGIN_NULL_PARAMETER);
        // The mapping turns 100 to 200 into 110 to 210. The processor remembers the input range as
        // given, hence 100 below, and the output range as mapped, hence 210.
        EXPECT_EQ (processor->SetInputRange (100, 200, &start, &end), AAX_SUCCESS);
        EXPECT_EQ (start, 110);
        EXPECT_EQ (end, 210);
        EXPECT_EQ (processor->GetInputStart(), 100);
        EXPECT_EQ (processor->GetOutputEnd(), 210);
        EXPECT_EQ (processor->SetPosition (4800), AAX_SUCCESS);
        EXPECT_EQ (processor->GetPosition(), 4800);

        int32_t samples = 0;
        // The location and the result both pass through unchanged: 77 goes to the delegate and 11
        // comes back.
        EXPECT_EQ (processor->GetAudio (nullptr, 0, 77, &samples), 11);
        EXPECT_EQ (host.lastLocation, 77);
        EXPECT_EQ (processor->GetSideChainInputNum(), 2);

        // Processing itself is left to derived classes, so the base refuses these three, while the
        // begin and end calls around them succeed.
        EXPECT_EQ (processor->Render (nullptr, 0, nullptr, 0, &samples), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (processor->Analyze (nullptr, 0, &samples), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (processor->GetOption (0, &samples), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (processor->BeginRender (1, 1, 64), AAX_SUCCESS);
        EXPECT_EQ (processor->EndRender(), AAX_SUCCESS);
        EXPECT_EQ (processor->BeginAnalysis (1, 64), AAX_SUCCESS);
        EXPECT_EQ (processor->EndAnalysis(), AAX_SUCCESS);

        EXPECT_EQ (processor->Uninitialize(), AAX_SUCCESS);
        EXPECT_EQ (host.core.refs, 0);
        // Back to the answer of a processor without a host, because the delegate has been let go.
        EXPECT_EQ (processor->GetSideChainInputNum(), 0);
        EXPECT_EQ (processor->Release(), 0u);
    }
}
