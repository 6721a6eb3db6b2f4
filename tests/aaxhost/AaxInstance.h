// One effect instance driven by the AAX test host: created through the effect description's
// creation procedure, initialised against a host object of its own (controller, automation,
// transport), fed with the algorithm context its component described, processed through the
// registered algorithm callback, saved and restored through its chunks, and confirmed in its
// automation the way a host confirms it.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AAX_Errors.h"
#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IACFController.h"
#include "AAX_IACFEffectGUI.h"
#include "AAX_IACFEffectParameters.h"
#include "AAX_IACFTransport.h"
#include "AAX_IString.h"
#include "AaxHost.h"

namespace aaxhost
{
    /** A host-side string. */
    class HostString : public AAX_IString
    {
    public:
        HostString() = default;
        explicit HostString (std::string s) : text (std::move (s)) {}

        uint32_t Length() const override                             { return static_cast<uint32_t> (text.size()); }
        uint32_t MaxLength() const override                          { return 0xFFFFFFFEu; }
        const char* Get() const override                             { return text.c_str(); }
        void Set (const char* s) override                            { text = s != nullptr ? s : ""; }
        AAX_IString& operator= (const char* s) override              { Set (s); return *this; }
        AAX_IString& operator= (const AAX_IString& other) override   { Set (other.Get()); return *this; }

        std::string text;
    };

    /** A request the instance made of the host's automation. */
    struct AutomationRequest { std::string what, id; double value; };

    /** The host object of one instance: controller, automation and transport; asked for the
        effect parameters (as the GUI does), it hands out the instance's own interface. */
    class InstanceHost : public HostObject,
                         public AAX_IACFController_V2,
                         public AAX_IACFAutomationDelegate,
                         public AAX_IACFTransport
    {
    public:
        InstanceHost (AAX_EStemFormat stemFormat, float sampleRate);

        ACFRESULT QueryInterface (const acfIID& iid, void** out) override;
        acfUInt32 AddRef() override  { return static_cast<acfUInt32> (++core.refs); }
        acfUInt32 Release() override { return static_cast<acfUInt32> (--core.refs); }
        IACFUnknown* Unknown() { return static_cast<AAX_IACFController*> (this); }

        // Controller
        AAX_Result GetEffectID (AAX_IString* id) const override                          { if (id != nullptr) id->Set ("test host"); return 0; }
        AAX_Result GetSampleRate (AAX_CSampleRate* rate) const override                  { *rate = sampleRate; return 0; }
        AAX_Result GetInputStemFormat (AAX_EStemFormat* f) const override                { *f = stemFormat; return 0; }
        AAX_Result GetOutputStemFormat (AAX_EStemFormat* f) const override               { *f = stemFormat; return 0; }
        AAX_Result GetSignalLatency (int32_t* samples) const override                    { *samples = latency; return 0; }
        AAX_Result GetCycleCount (AAX_EProperty, AAX_CPropertyValue*) const override     { return 0; }
        AAX_Result GetTODLocation (AAX_CTimeOfDay*) const override                       { return 0; }
        AAX_Result SetSignalLatency (int32_t samples) override                           { latency = samples; return 0; }
        AAX_Result SetCycleCount (AAX_EProperty*, AAX_CPropertyValue*, int32_t) override { return 0; }
        AAX_Result PostPacket (AAX_CFieldIndex field, const void* data, uint32_t size) override;
        AAX_Result GetCurrentMeterValue (AAX_CTypeID, float*) const override             { return 0; }
        AAX_Result GetMeterPeakValue (AAX_CTypeID, float*) const override                { return 0; }
        AAX_Result ClearMeterPeakValue (AAX_CTypeID) const override                      { return 0; }
        AAX_Result GetMeterClipped (AAX_CTypeID, AAX_CBoolean*) const override           { return 0; }
        AAX_Result ClearMeterClipped (AAX_CTypeID) const override                        { return 0; }
        AAX_Result GetMeterCount (uint32_t* n) const override                            { *n = 0; return 0; }
        AAX_Result GetNextMIDIPacket (AAX_CFieldIndex*, AAX_CMidiPacket*) override       { return AAX_ERROR_NULL_OBJECT; }
        AAX_Result SendNotification (AAX_CTypeID, const void*, uint32_t) override        { return 0; }
        AAX_Result GetHybridSignalLatency (int32_t* samples) const override              { *samples = 0; return 0; }
        AAX_Result GetIsAudioSuite (AAX_CBoolean* out) const override                    { *out = 0; return 0; }
        AAX_Result GetHostName (AAX_IString* name) const override                        { if (name != nullptr) name->Set ("RYX AAX test host"); return 0; }

        // Automation
        AAX_Result RegisterParameter (AAX_CParamID id) override                   { return Log ("register", id); }
        AAX_Result UnregisterParameter (AAX_CParamID id) override                 { return Log ("unregister", id); }
        AAX_Result PostSetValueRequest (AAX_CParamID id, double v) const override { return Log ("set", id, v); }
        AAX_Result PostCurrentValue (AAX_CParamID id, double v) const override    { return Log ("current", id, v); }
        AAX_Result PostTouchRequest (AAX_CParamID id) override                    { return Log ("touch", id); }
        AAX_Result PostReleaseRequest (AAX_CParamID id) override                  { return Log ("release", id); }
        AAX_Result GetTouchState (AAX_CParamID, AAX_CBoolean* touched) override   { *touched = 0; return 0; }

        // Transport: stopped at the session start, 120 BPM in 4/4.
        AAX_Result GetCurrentTempo (double* bpm) const override                          { *bpm = 120.0; return 0; }
        AAX_Result GetCurrentMeter (int32_t* n, int32_t* d) const override               { *n = 4; *d = 4; return 0; }
        AAX_Result IsTransportPlaying (bool* playing) const override                     { *playing = false; return 0; }
        AAX_Result GetCurrentTickPosition (int64_t* ticks) const override                { *ticks = 0; return 0; }
        AAX_Result GetCurrentLoopPosition (bool* looping, int64_t* s, int64_t* e) const override { *looping = false; *s = *e = 0; return 0; }
        AAX_Result GetCurrentNativeSampleLocation (int64_t* location) const override     { *location = 0; return 0; }
        AAX_Result GetCustomTickPosition (int64_t* ticks, int64_t) const override        { *ticks = 0; return 0; }
        AAX_Result GetBarBeatPosition (int32_t* bars, int32_t* beats, int64_t* ticks, int64_t) const override { *bars = 1; *beats = 1; *ticks = 0; return 0; }
        AAX_Result GetTicksPerQuarter (uint32_t* ticks) const override                   { *ticks = 960000; return 0; }
        AAX_Result GetCurrentTicksPerBeat (uint32_t* ticks) const override               { *ticks = 960000; return 0; }

        /** The interface the GUI's query for the effect parameters is answered with. */
        void SetEffect (IACFUnknown* effectInterface) { effect = effectInterface; }

        std::vector<AutomationRequest> Requests() const;
        void ClearRequests();
        /** The latest packet posted per field. */
        std::map<AAX_CFieldIndex, std::vector<unsigned char>> TakePackets();

        /** Called with each automation request, on the thread that makes it, before it is logged
            (a host that answers a request on a thread of its own makes the caller wait here). Set
            it before the instance can make requests from another thread. */
        std::function<void (const AutomationRequest&)> onRequest;

        /** Answers to the next posts (then success). */
        std::vector<AAX_Result> postResults;
        /** Posts so far, refused ones included. */
        std::atomic<int> postCount { 0 };

    private:
        AAX_Result Log (const char* what, AAX_CParamID id, double value = -1.0) const;

        AAX_EStemFormat stemFormat;
        float sampleRate;
        int32_t latency = 0;
        IACFUnknown* effect = nullptr;
        mutable std::mutex lock;
        mutable std::vector<AutomationRequest> requests;
        std::map<AAX_CFieldIndex, std::vector<unsigned char>> packets;
    };

    /** An instance of the registered effect on one of its stem configurations. */
    class Instance
    {
    public:
        Instance (const EffectRecord& effect, const ComponentRecord& component, float sampleRate = 48000.0f);
        ~Instance();
        Instance (const Instance&) = delete;
        Instance& operator= (const Instance&) = delete;

        /** Initialises the effect and resets its private algorithm data; the result of
            Initialize. */
        AAX_Result Initialize();
        /** Uninitialises (once) and releases the host's reference. */
        void Close (bool uninitialize = true);

        AAX_IACFEffectParameters_V4& Effect() { return *effect; }
        InstanceHost& HostObject()            { return *host; }
        int NumChannels() const               { return numChannels; }

        /** What a host does with the effect's set requests: confirms each value. */
        void ConfirmRequests();
        /** Generates coefficients (the posted packets reach the context) and runs the
            algorithm callback on one block; GenerateCoefficients' result. */
        AAX_Result Process (std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out);

        /** The value an algorithm field holds now (4-byte data ports). */
        int32_t DataPortInt (AAX_CFieldIndex field) const;
        /** The context field of a kind (the first one), or -1. */
        AAX_CFieldIndex FieldOf (FieldRecord::Kind kind) const;

        /** Saves one chunk as a host does: size, then the chunk; empty on failure. */
        std::vector<unsigned char> SaveChunk (AAX_CTypeID id, AAX_Result* result = nullptr);
        AAX_Result RestoreChunk (AAX_CTypeID id, const std::vector<unsigned char>& data);
        /** CompareActiveChunk's answer (-1 when the call failed). */
        int CompareChunk (AAX_CTypeID id, const std::vector<unsigned char>& data);

        std::string ParameterText (const char* id);
        double NormalizedValue (const char* id);

    private:
        ComponentRecord component;
        AAX_CProcessProc process = nullptr;
        int numChannels = 0;
        std::unique_ptr<InstanceHost> host;
        AAX_IACFEffectParameters_V4* effect = nullptr;
        bool initialised = false, closed = false;

        std::vector<void*> context;
        int32_t bufferSize = 0;
        std::vector<float*> inputs, outputs;
        std::map<AAX_CFieldIndex, std::vector<unsigned char>> dataPorts;
        std::map<AAX_CFieldIndex, std::vector<std::max_align_t>> privateData;
        std::vector<float> meterValues;
        float* meterPointer = nullptr;
        std::vector<std::vector<float>> sideChain;
    };
}
