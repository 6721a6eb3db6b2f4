/*
 * Exercises a float parameter from construction through host automation to text conversion, then
 * the taper, display and packet handler classes by themselves. MakeParameter builds the parameters
 * with a taper whose range is 0 to 1, so real and normalized values coincide and one number can be
 * checked through either route. Where automation matters, a RecordingAutomation is attached as the
 * delegate and its ordered event list is compared with an expected one. A set call then only posts
 * a request, and the test plays the host by calling UpdateNormalizedValue itself. Recorders are
 * declared before the parameters that use them, because a parameter still unregisters while it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AAX_CFieldPacket.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CPacketHandler.h"
#include "AAX_CParameter.h"
#include "AAX_IAutomationDelegate.h"
#include "FakeHost.h"

namespace
{
    /** Records what a parameter asks of the host's automation, in order. */
    class RecordingAutomation : public AAX_IAutomationDelegate
    {
    public:
        AAX_Result RegisterParameter (AAX_CParamID id) override   { return Log ("register", id); }
        AAX_Result UnregisterParameter (AAX_CParamID id) override { return Log ("unregister", id); }
        // The interface declares the two posting calls that carry a value as const, yet they must
        // be recorded too, so Log is const and the event list is mutable.
        AAX_Result PostSetValueRequest (AAX_CParamID id, double v) const override { return Log ("set", id, v); }
        AAX_Result PostCurrentValue (AAX_CParamID id, double v) const override    { return Log ("current", id, v); }
        AAX_Result PostTouchRequest (AAX_CParamID id) override    { return Log ("touch", id); }
        AAX_Result PostReleaseRequest (AAX_CParamID id) override  { return Log ("release", id); }
        // Leaves the output untouched and records nothing, so a touch query neither shows up in
        // the event lists nor gives its caller a usable state.
        AAX_Result GetTouchState (AAX_CParamID, AAX_CBoolean*) override { return 0; }
        AAX_Result ParameterNameChanged (AAX_CParamID id) override { return Log ("name", id); }

        struct Event
        {
            std::string what, id;
            double value;
            // Doubles are compared exactly, so expected lists should use values that binary
            // floating point holds exactly, such as 0.25, 0.5 and 1.0.
            bool operator== (const Event& o) const { return what == o.what && id == o.id && value == o.value; }
        };

        mutable std::vector<Event> events;

    private:
        // Copies both strings into the event, so the list stays readable after the parameter that
        // owned the identifier is gone. The default of -1.0 lies outside the normalized range 0 to
        // 1 and so marks an event that carries no value.
        AAX_Result Log (const char* what, AAX_CParamID id, double value = -1.0) const
        {
            events.push_back ({ what, id, value });
            return 0;
        }
    };

    // GoogleTest finds this function by argument-dependent lookup and uses it when a comparison
    // fails, so it has to stay in the same namespace as RecordingAutomation.
    void PrintTo (const RecordingAutomation::Event& e, std::ostream* os) { *os << e.what << "(" << e.id << ", " << e.value << ")"; }

    using Taper = AAX_CLinearTaperDelegate<float, 0>;
    using Display = AAX_CNumberDisplayDelegate<float, 3>;

    std::unique_ptr<AAX_CParameter<float>> MakeParameter (float defaultValue = 0.7f, const char* id = "ryxDriveDb",
                                                          const char* name = "Drive Amount")
    {
        return std::make_unique<AAX_CParameter<float>> (id, AAX_CString (name), defaultValue, Taper(), Display(), true);
    }

    TEST (FloatParameter, NewParameterStartsAtItsConstrainedDefault)
    {
        struct Case { float defaultValue; float value; };
        // With the range 0 to 1, 0.7 is kept, 1.5 is pulled down to 1.0 and -2.0 is pulled up to
        // 0.0.
        const Case cases[] = { { 0.7f, 0.7f }, { 1.5f, 1.0f }, { -2.0f, 0.0f } };

        for (const auto& c : cases)
        {
            auto p = MakeParameter (c.defaultValue);
            // Starts outside the range, so a getter that returned true without writing would still
            // fail the comparison.
            float value = -1.0f;
            EXPECT_TRUE (p->GetValueAsFloat (&value));
            EXPECT_FLOAT_EQ (value, c.value);
            EXPECT_EQ (p->GetNumberOfSteps(), 128u);
            EXPECT_EQ (p->GetType(), AAX_eParameterType_Continuous);
            EXPECT_EQ (p->GetOrientation(), 0);
            EXPECT_STREQ (p->Identifier(), "ryxDriveDb");
            EXPECT_TRUE (p->Automatable());
        }
    }

    TEST (FloatParameter, ValueFlowsThroughTheHostsAutomation)
    {
        RecordingAutomation automation;
        auto p = MakeParameter (0.7f, "gain");
        p->SetAutomationDelegate (&automation);
        // Attaching the delegate has already logged a "register" event. Clearing here leaves only
        // what the set call causes.
        automation.events.clear();

        p->SetNormalizedValue (0.25);
        // The request is wrapped in its own touch and release, in this order, and no "current"
        // event appears because nothing has been stored yet.
        const std::vector<RecordingAutomation::Event> requested { { "touch", "gain", -1.0 }, { "set", "gain", 0.25 }, { "release", "gain", -1.0 } };
        EXPECT_EQ (automation.events, requested);
        // 0.7 has no exact binary form and passes through a float, so the stored value differs
        // slightly from the double 0.7 and needs a tolerance.
        EXPECT_NEAR (p->GetNormalizedValue(), 0.7, 1e-6) << "unchanged until the host confirms";

        automation.events.clear();
        // Acts as the host's answer to the request. Only this call stores the value, and it then
        // announces the result with a "current" event.
        p->UpdateNormalizedValue (0.25);
        EXPECT_DOUBLE_EQ (p->GetNormalizedValue(), 0.25);
        EXPECT_EQ (automation.events, (std::vector<RecordingAutomation::Event> { { "current", "gain", 0.25 } }));

        p->UpdateNormalizedValue (0.25);
        // The list was not cleared after the first confirmation, so a size of 1 means that the
        // second one added nothing.
        EXPECT_EQ (automation.events.size(), 1u) << "the same value again posts nothing";
    }

    // With no delegate there is no host to wait for, so the same set call that only posts a
    // request elsewhere changes the stored value directly.
    TEST (FloatParameter, WithoutAutomationARequestAppliesAtOnce)
    {
        auto p = MakeParameter();
        p->SetNormalizedValue (0.25);
        EXPECT_DOUBLE_EQ (p->GetNormalizedValue(), 0.25);

        EXPECT_TRUE (p->SetValueWithFloat (0.5f));
        EXPECT_DOUBLE_EQ (p->GetNormalizedValue(), 0.5);

        // Only the float accessors of a float parameter work.
        bool b = false; int32_t i = 3; double d = 4.0;
        EXPECT_FALSE (p->SetValueWithDouble (0.1));
        EXPECT_FALSE (p->SetValueWithBool (true));
        EXPECT_FALSE (p->SetValueWithInt32 (1));
        EXPECT_FALSE (p->GetValueAsBool (&b));
        EXPECT_FALSE (p->GetValueAsInt32 (&i));
        EXPECT_FALSE (p->GetValueAsDouble (&d));
        // A refused getter must leave the caller's variable alone, so i keeps the 3 it started
        // with.
        EXPECT_EQ (i, 3);
        // The three refused setters above must not have changed the 0.5 set through the float
        // accessor.
        EXPECT_DOUBLE_EQ (p->GetNormalizedValue(), 0.5);
    }

    // Each recorder sees only its own half of the story: the first is dropped when the second is
    // attached, and the second gets the rename and the final unregistration. The inner block ends
    // the parameter's life before the lists are compared, since that last event comes from its
    // destructor.
    TEST (FloatParameter, RegistrationFollowsTheAutomationDelegate)
    {
        RecordingAutomation first, second;
        {
            auto p = MakeParameter (0.5f, "mix");
            p->SetAutomationDelegate (&first);
            p->SetAutomationDelegate (&second);
            p->SetName (AAX_CString ("Mix 2"));
            EXPECT_STREQ (p->Name().Get(), "Mix 2");
        }

        EXPECT_EQ (first.events, (std::vector<RecordingAutomation::Event> { { "register", "mix", -1.0 }, { "unregister", "mix", -1.0 } }));
        EXPECT_EQ (second.events, (std::vector<RecordingAutomation::Event> {
                       { "register", "mix", -1.0 }, { "name", "mix", -1.0 }, { "unregister", "mix", -1.0 } }));
    }

    // The host may send values outside 0..1 or not a number at all.
    TEST (FloatParameter, RefusesNonFiniteHostValuesAndPostsWhatItStored)
    {
        RecordingAutomation automation;
        auto p = MakeParameter (0.5f, "gain");
        p->SetAutomationDelegate (&automation);
        automation.events.clear();

        // The infinities matter as much as NaN here: plain clamping would turn them into 1.0 and
        // 0.0, whereas the stored 0.5 has to survive.
        for (double bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity() })
        {
            p->UpdateNormalizedValue (bad);
            float value = 0.0f;
            p->GetValueAsFloat (&value);
            EXPECT_FLOAT_EQ (value, 0.5f) << bad;
        }

        EXPECT_TRUE (automation.events.empty());

        // A finite value outside the range is treated differently from a non-finite one: 1.7 is
        // clamped to 1.0, stored and posted.
        p->UpdateNormalizedValue (1.7);
        float value = 0.0f;
        p->GetValueAsFloat (&value);
        EXPECT_FLOAT_EQ (value, 1.0f);
        EXPECT_EQ (automation.events, (std::vector<RecordingAutomation::Event> { { "current", "gain", 1.0 } }))
            << "the clamped value, not the one received";

        automation.events.clear();
        // The call returns true although nothing is posted, so its result does not tell a caller
        // whether a request went out.
        EXPECT_TRUE (p->SetValueWithFloat (std::numeric_limits<float>::quiet_NaN()));
        EXPECT_TRUE (automation.events.empty()) << "a non-finite request never reaches the host";
    }

    // The default 128 steps are numbered 0 to 127, and step 127 stands for 1.0. Positions and step
    // numbers outside their ranges are clamped: -0.2 gives step 0, 2.0 gives step 127, and step
    // 200 gives 1.0.
    TEST (FloatParameter, Steps)
    {
        auto p = MakeParameter();
        EXPECT_EQ (p->GetStepValueFromNormalizedValue (0.5), 64u);
        EXPECT_EQ (p->GetStepValueFromNormalizedValue (-0.2), 0u);
        EXPECT_EQ (p->GetStepValueFromNormalizedValue (2.0), 127u);
        EXPECT_DOUBLE_EQ (p->GetNormalizedValueFromStep (127), 1.0);
        EXPECT_DOUBLE_EQ (p->GetNormalizedValueFromStep (200), 1.0);
        EXPECT_DOUBLE_EQ (p->GetNormalizedValueFromStep (0), 0.0);

        p->SetStepValue (127);
        EXPECT_EQ (p->GetStepValue(), 127u);

        // A single step leaves no distance between first and last, so a division by the count
        // minus one would divide by zero. Instead, positions map to step 0 and steps map to 0.0.
        p->SetNumberOfSteps (1);
        EXPECT_EQ (p->GetStepValueFromNormalizedValue (0.5), 0u);
        EXPECT_DOUBLE_EQ (p->GetNormalizedValueFromStep (3), 0.0);
        const double before = p->GetNormalizedValue();
        // Step 127 left the value at the top of the range. If setting step 0 applied the 0.0 that
        // the conversion returns, the comparison below would fail.
        p->SetStepValue (0);
        EXPECT_DOUBLE_EQ (p->GetNormalizedValue(), before);
    }

    TEST (FloatParameter, ZeroStepsAreRefusedAndReported)
    {
        fake::ScopedHostServices scoped;
        auto p = MakeParameter();
        // Moves the count away from the default 128 first, so that a refused zero can be told from
        // a reset to the default.
        p->SetNumberOfSteps (5);
        p->SetNumberOfSteps (0);
        EXPECT_EQ (p->GetNumberOfSteps(), 5u);
        ASSERT_EQ (scoped.services.asserts.size(), 1u);
        EXPECT_EQ (scoped.services.asserts[0].condition, "0 < numSteps");
    }

    TEST (FloatParameter, ShortenedNames)
    {
        auto p = MakeParameter (0.5f, "drive", "Drive Amount"); // 12 characters
        p->AddShortenedName ("Drv.");
        p->AddShortenedName ("Dr");

        struct Case { int32_t length; const char* name; };
        // The longest name that fits wins: for 3 that is "Dr", for 5 it is the four characters of
        // "Drv.". If none fits, as with 1, the shortest is returned although it is too long.
        // Lengths 12 and -1 both give the full name.
        const Case cases[] = { { 3, "Dr" }, { 5, "Drv." }, { 4, "Drv." }, { 1, "Dr" }, { 12, "Drive Amount" }, { -1, "Drive Amount" } };

        for (const auto& c : cases)
            EXPECT_STREQ (p->ShortenedName (c.length).Get(), c.name) << c.length;

        p->AddShortenedName ("Driv");
        EXPECT_STREQ (p->ShortenedName (4).Get(), "Driv") << "a later name of the same length replaces the earlier";

        p->ClearShortenedNames();
        // With no short names left the full 12 characters come back for a length of 3, so callers
        // cannot rely on the result fitting.
        EXPECT_STREQ (p->ShortenedName (3).Get(), "Drive Amount");
    }

    TEST (FloatParameter, ValueTextsWithCharacterLimits)
    {
        auto p = MakeParameter (0.5f);
        struct Case { int32_t limit; const char* text; };
        // The full text is "0.500". A limit of 4 cuts it to "0.50", while a limit of 2 would leave
        // "0." and the dangling point is dropped too. Zero and negative limits count as success
        // with an empty text.
        const Case cases[] = { { 4, "0.50" }, { 2, "0" }, { 1, "0" }, { 0, "" }, { -3, "" }, { 5, "0.500" }, { 9, "0.500" } };

        for (const auto& c : cases)
        {
            // The old content makes sure the output is overwritten even when the result is empty.
            AAX_CString text ("stale");
            EXPECT_TRUE (p->GetValueString (c.limit, &text));
            EXPECT_STREQ (text.Get(), c.text) << c.limit;
        }

        AAX_CString text;
        EXPECT_TRUE (p->GetValueString (&text));
        EXPECT_STREQ (text.Get(), "0.500");

        AAX_CString viaInterface;
        EXPECT_TRUE (p->GetValueAsString (&viaInterface));
        EXPECT_STREQ (viaInterface.Get(), "0.500");
        EXPECT_FALSE (p->GetValueAsString (nullptr));

        EXPECT_TRUE (p->GetStringFromNormalizedValue (1.7, text));
        EXPECT_STREQ (text.Get(), "1.000") << "the taper clamps before the range test";
    }

    TEST (FloatParameter, ParsesLeadingNumbers)
    {
        auto p = MakeParameter (0.5f);
        // Leading blanks are skipped and parsing stops at the first character that is not part of
        // the number, so the unit is ignored and 0.3 remains.
        EXPECT_TRUE (p->SetValueFromString (AAX_CString (" 0.3dB")));
        EXPECT_NEAR (p->GetNormalizedValue(), 0.3, 1e-6);

        EXPECT_FALSE (p->SetValueFromString (AAX_CString ("loud")));
        EXPECT_NEAR (p->GetNormalizedValue(), 0.3, 1e-6);

        double normalized = -1.0;
        EXPECT_FALSE (p->GetNormalizedValueFromString (AAX_CString ("x"), &normalized));
        // A text without a number leaves the output as it was, here at -1.0.
        EXPECT_DOUBLE_EQ (normalized, -1.0);
        EXPECT_TRUE (p->GetNormalizedValueFromString (AAX_CString ("0.75"), &normalized));
        EXPECT_NEAR (normalized, 0.75, 1e-6);

        EXPECT_TRUE (p->SetValueWithString (AAX_CString ("0.125")));
        EXPECT_NEAR (p->GetNormalizedValue(), 0.125, 1e-6);
    }

    TEST (FloatParameter, LongIdentifiersKeep31Characters)
    {
        // The overlong identifier is reported while the parameter is being constructed, so the
        // recording services have to be in place before MakeParameter runs.
        fake::ScopedHostServices scoped;
        const std::string id40 (40, 'k');
        auto p = MakeParameter (0.5f, id40.c_str());
        EXPECT_EQ (std::string (p->Identifier()), std::string (31, 'k'));
        ASSERT_FALSE (scoped.services.asserts.empty());
        EXPECT_EQ (scoped.services.asserts[0].condition, "len < eParameterDefaultMaxIdentifierSize");

        // The caller owns the clone. It carries the shortened identifier and the value, and it
        // keeps the float type, so the double getter refuses here as well.
        std::unique_ptr<AAX_IParameterValue> snapshot (p->CloneValue());
        EXPECT_EQ (std::string (snapshot->Identifier()), std::string (31, 'k'));
        float value = 0.0f;
        EXPECT_TRUE (snapshot->GetValueAsFloat (&value));
        EXPECT_FLOAT_EQ (value, 0.5f);
        double d = 0.0;
        EXPECT_FALSE (snapshot->GetValueAsDouble (&d));
    }

    TEST (FloatParameter, ReplacingTheTaper)
    {
        const AAX_CLinearTaperDelegate<float, 0> wide (0.0f, 2.0f);

        auto preserving = MakeParameter (0.5f);
        // Passing true keeps the real value: 0.5 stays 0.5, and in the new range 0 to 2 that is
        // 0.5 / 2 = 0.25 normalized. The cast is needed because the parameter takes a non-const
        // reference, and since the taper is a const object the call must only read it.
        preserving->SetTaperDelegate (const_cast<AAX_CLinearTaperDelegate<float, 0>&> (wide), true);
        float value = 0.0f;
        preserving->GetValueAsFloat (&value);
        EXPECT_FLOAT_EQ (value, 0.5f);
        EXPECT_DOUBLE_EQ (preserving->GetNormalizedValue(), 0.25);

        auto following = MakeParameter (0.5f);
        // Passing false keeps the normalized position instead: 0.5 stays, and the real value
        // becomes 0.5 * 2 = 1.0.
        following->SetTaperDelegate (const_cast<AAX_CLinearTaperDelegate<float, 0>&> (wide), false);
        following->GetValueAsFloat (&value);
        EXPECT_FLOAT_EQ (value, 1.0f);
        EXPECT_DOUBLE_EQ (following->GetNormalizedValue(), 0.5);
    }

    TEST (FloatParameter, NextHostConfirmationAfterANewTaperAlwaysPosts)
    {
        RecordingAutomation automation;
        auto p = MakeParameter (0.5f, "gain");
        p->SetAutomationDelegate (&automation);
        AAX_CLinearTaperDelegate<float, 0> same (0.0f, 1.0f);
        // The range is identical, so the value stays 0.5. Even so, the next confirmation of 0.5
        // has to be posted, although repeating a value normally posts nothing.
        p->SetTaperDelegate (same, true);
        automation.events.clear();

        p->UpdateNormalizedValue (0.5);
        EXPECT_EQ (automation.events, (std::vector<RecordingAutomation::Event> { { "current", "gain", 0.5 } }));
    }

    TEST (LinearTaper, MapsLinearlyAndConstrains)
    {
        const AAX_CLinearTaperDelegate<float, 0> taper (-10.0f, 10.0f);
        // The span is 20, so 0.75 gives -10 + 0.75 * 20 = 5. In the other direction -5 gives (-5 +
        // 10) / 20 = 0.25.
        EXPECT_FLOAT_EQ (taper.NormalizedToReal (0.75), 5.0f);
        EXPECT_FLOAT_EQ (taper.NormalizedToReal (1.5), 10.0f);
        EXPECT_DOUBLE_EQ (taper.RealToNormalized (-5.0f), 0.25);
        EXPECT_DOUBLE_EQ (taper.RealToNormalized (99.0f), 1.0);
        // The taper passes NaN through unchanged, so code that must not store NaN has to test for
        // it separately.
        EXPECT_TRUE (std::isnan (taper.ConstrainRealValue (std::nanf (""))));

        // With the limits swapped the value falls as the position rises: 1 - 0.25 = 0.75. Clamping
        // still has to order the two limits, so 3.0 becomes 1.0.
        const AAX_CLinearTaperDelegate<float, 0> reversed (1.0f, 0.0f);
        EXPECT_FLOAT_EQ (reversed.NormalizedToReal (0.25), 0.75f);
        EXPECT_FLOAT_EQ (reversed.ConstrainRealValue (3.0f), 1.0f);

        // Equal limits give a span of zero, by which nothing can be divided. Positions all give
        // the one value, and real values all give the middle, 0.5.
        const AAX_CLinearTaperDelegate<float, 0> flat (3.0f, 3.0f);
        for (double x : { 0.0, 0.3, 1.0, -4.0 })
            EXPECT_FLOAT_EQ (flat.NormalizedToReal (x), 3.0f);
        for (float v : { 3.0f, -1.0f, 100.0f })
            EXPECT_DOUBLE_EQ (flat.RealToNormalized (v), 0.5);

        std::unique_ptr<AAX_ITaperDelegate<float>> clone (taper.Clone());
        EXPECT_FLOAT_EQ (clone->GetMinimumValue(), -10.0f);
        EXPECT_FLOAT_EQ (clone->GetMaximumValue(), 10.0f);
    }

    TEST (NumberDisplay, FormatsAndParses)
    {
        const AAX_CNumberDisplayDelegate<float, 3> display;
        AAX_CString text;

        struct Case { float value; const char* text; };
        const Case cases[] = { { 0.5f, "0.500" }, { -1.25f, "-1.250" }, { 12.0f, "12.000" } };

        for (const auto& c : cases)
        {
            EXPECT_TRUE (display.ValueToString (c.value, &text));
            EXPECT_STREQ (text.Get(), c.text);
        }

        // Three characters of "-1.250" are "-1.", and the trailing point is removed.
        EXPECT_TRUE (display.ValueToString (-1.25f, 3, &text));
        EXPECT_STREQ (text.Get(), "-1") << "a cut ending on the decimal point drops it";

        float value = 9.0f;
        EXPECT_FALSE (display.StringToValue (AAX_CString ("abc"), &value));
        // On failure the display delegate writes 0 to its output, unlike the parameter's
        // GetNormalizedValueFromString, which leaves its output alone.
        EXPECT_FLOAT_EQ (value, 0.0f);
        EXPECT_TRUE (display.StringToValue (AAX_CString ("0.25 dB"), &value));
        EXPECT_FLOAT_EQ (value, 0.25f);
    }

    struct Worker
    {
        // Writes a float through the packet, from which the test expects a packet size of 4 bytes.
        // The identifier is copied, so it can be checked after the call.
        AAX_Result WithId (AAX_CParamID id, AAX_CFieldPacket& packet)
        {
            lastId = id;
            *packet.GetPtr<float>() = 1.0f;
            return 11;
        }

        AAX_Result PacketOnly (AAX_CFieldPacket&) { return 22; }

        std::string lastId;
    };

    TEST (PacketHandler, CallsTheBoundFunctionOrAnswersNullObject)
    {
        Worker worker;
        AAX_CFieldPacket packet (3);

        const AAX_CPacketHandler<Worker> withId (&worker, &Worker::WithId);
        // The handler stores a pointer to the worker, not a copy. The clone therefore writes
        // lastId in this same worker, which has to outlive both handlers.
        std::unique_ptr<AAX_IPacketHandler> clone (withId.Clone());
        EXPECT_EQ (clone->CallHandler ("MasterBypassID", packet), 11);
        EXPECT_EQ (worker.lastId, "MasterBypassID");
        EXPECT_EQ (packet.GetSize(), 4);

        const AAX_CPacketHandler<Worker> packetOnly (&worker, &Worker::PacketOnly);
        EXPECT_EQ (packetOnly.CallHandler ("x", packet), 22);

        // A bare nullptr would fit either handler signature, so the cast picks the constructor.
        // Calling such a handler gives -20004, the null-object code.
        const AAX_CPacketHandler<Worker> unbound (&worker, static_cast<AAX_CPacketHandler<Worker>::PacketHandler> (nullptr));
        EXPECT_EQ (unbound.CallHandler ("x", packet), -20004);
    }
}
