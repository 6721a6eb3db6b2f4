// A small effect on the library's effect-parameters base: float parameters (normalized values,
// as JUCE's wrapper makes them), optionally the master bypass on packet field 3.
#pragma once

#include <string>
#include <vector>

#include "AAX_CEffectParameters.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CString.h"
#include "FakeInstanceHost.h"

// Parameters exist only after EffectInit has run, so tests must initialize the effect before
// reading or confirming values.
class TestEffect : public AAX_CEffectParameters
{
public:
    struct Spec { std::string id; float defaultValue; };

    explicit TestEffect (std::vector<Spec> parameterSpecs, bool masterBypass = false)
        : specs (std::move (parameterSpecs)), withBypass (masterBypass) {}

    static constexpr AAX_CFieldIndex kBypassField = 3;

    // Adds the listed parameters in their given order and the bypass last. The configured result
    // is returned only afterwards, so a simulated failure still leaves the parameters registered.
    AAX_Result EffectInit() override
    {
        ++effectInitCalls;

        for (const auto& spec : specs)
            mParameterManager.AddParameter (MakeParameter (spec.id.c_str(), spec.defaultValue));

        if (withBypass)
        {
            mParameterManager.AddParameter (MakeParameter (cDefaultMasterBypassID, 0.0f));
            mPacketDispatcher.RegisterPacket (cDefaultMasterBypassID, kBypassField);
        }

        return effectInitResult;
    }

    // The identifier doubles as the display name. The object is allocated with new, so the
    // receiver has to take it over.
    static AAX_IParameter* MakeParameter (const char* id, float defaultValue)
    {
        return new AAX_CParameter<float> (id, AAX_CString (id), defaultValue, AAX_CLinearTaperDelegate<float, 0>(),
                                          AAX_CNumberDisplayDelegate<float, 3>(), true);
    }

    /** What a host does with the set requests the effect posted: confirms each value. */
    void ConfirmRequests (fake::InstanceHost& host)
    {
        for (const auto& request : host.RequestsOf ("set"))
            UpdateParameterNormalizedValue (request.id.c_str(), request.value, AAX_eUpdateSource_Parameter);

        // Drops the other recorded requests along with the "set" ones, so a second call does not
        // confirm old values again.
        host.requests.clear();
    }

    double Value (const char* id) const
    {
        // The result code is ignored. A lookup that writes nothing shows up as -1.0, which is
        // outside the normalized range.
        double value = -1.0;
        GetParameterNormalizedValue (id, &value);
        return value;
    }

    AAX_CPacketDispatcher& Dispatcher()     { return mPacketDispatcher; }
    AAX_CParameterRegistry& Registry()      { return mParameterManager; }
    int32_t ChunkedParameters() const       { return mNumChunkedParameters; }

    std::vector<Spec> specs;
    bool withBypass;
    // Set this before initialization to make EffectInit report a failure.
    AAX_Result effectInitResult = AAX_SUCCESS;
    int effectInitCalls = 0;
};
