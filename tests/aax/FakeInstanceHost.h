// A stand-in for the host object of one effect instance: the controller (first two versions),
// the automation service and the transport, each answering from one reference count. It records
// the packets posted, the automation requests and the notifications, and can refuse posts.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "AAX_Errors.h"
#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IACFController.h"
#include "AAX_IACFTransport.h"
#include "AAX_UIDs.h"
#include "FakeHost.h"

namespace fake
{
    // Combines three separate interface families in one object, so one pointer gives an effect its
    // controller, automation and transport. Most answers are fixed; the recorded vectors are what
    // tests read.
    class InstanceHost : public AAX_IACFController_V2,
                         public AAX_IACFAutomationDelegate,
                         public AAX_IACFTransport
    {
    public:
        InstanceHost()
        {
            // Each identifier is paired with a pointer cast to exactly that interface. With
            // several bases these addresses can differ, so handing out the wrong one would call
            // through the wrong function table.
            core.Offer (IID_IAAXControllerV1, static_cast<AAX_IACFController*> (this));
            core.Offer (IID_IAAXControllerV2, static_cast<AAX_IACFController_V2*> (this));
            core.Offer (IID_IAAXAutomationDelegateV1, static_cast<AAX_IACFAutomationDelegate*> (this));
            core.Offer (IID_IAAXTransportV1, static_cast<AAX_IACFTransport*> (this));
        }

        // The three bases each bring the unknown methods; one definition based on core overrides
        // them all, so they share a single count.
        ACF_UNKNOWN_FROM (core)

        /** The host object as an effect receives it. */
        IACFUnknown* Unknown() { return static_cast<AAX_IACFController*> (this); }

        // Owns a copy of the posted bytes, so the sender may reuse or free its buffer right after
        // the post.
        struct Packet { AAX_CFieldIndex field; std::vector<unsigned char> bytes; };
        // For requests that carry no number, value holds the -1.0 default from Log, so look at
        // what before reading it.
        struct Request { std::string what, id; double value; };

        // Controller
        AAX_Result GetEffectID (AAX_IString*) const override                             { return 0; }
        AAX_Result GetSampleRate (AAX_CSampleRate* rate) const override                  { *rate = 48000.0f; return 0; }
        // Input and output are both stereo, so an effect under test sees matching formats.
        AAX_Result GetInputStemFormat (AAX_EStemFormat* f) const override                { *f = AAX_eStemFormat_Stereo; return 0; }
        AAX_Result GetOutputStemFormat (AAX_EStemFormat* f) const override               { *f = AAX_eStemFormat_Stereo; return 0; }
        AAX_Result GetSignalLatency (int32_t* samples) const override                    { *samples = 0; return 0; }
        // Reports success but leaves the value untouched, like several getters below. Code that
        // reads such an output needs to have initialised it beforehand.
        AAX_Result GetCycleCount (AAX_EProperty, AAX_CPropertyValue*) const override     { return 0; }
        AAX_Result GetTODLocation (AAX_CTimeOfDay*) const override                       { return 0; }
        AAX_Result SetSignalLatency (int32_t) override                                   { return 0; }
        AAX_Result SetCycleCount (AAX_EProperty*, AAX_CPropertyValue*, int32_t) override { return 0; }
        AAX_Result GetCurrentMeterValue (AAX_CTypeID, float*) const override             { return 0; }
        AAX_Result GetMeterPeakValue (AAX_CTypeID, float*) const override                { return 0; }
        AAX_Result ClearMeterPeakValue (AAX_CTypeID) const override                      { return 0; }
        AAX_Result GetMeterClipped (AAX_CTypeID, AAX_CBoolean*) const override           { return 0; }
        AAX_Result ClearMeterClipped (AAX_CTypeID) const override                        { return 0; }
        AAX_Result GetMeterCount (uint32_t*) const override                              { return 0; }
        AAX_Result GetNextMIDIPacket (AAX_CFieldIndex*, AAX_CMidiPacket*) override       { return 0; }
        // Keeps only the type, in order of arrival; the payload and its size are dropped.
        AAX_Result SendNotification (AAX_CTypeID type, const void*, uint32_t) override  { notifications.push_back (type); return 0; }
        AAX_Result GetHybridSignalLatency (int32_t*) const override                      { return 0; }
        AAX_Result GetIsAudioSuite (AAX_CBoolean* out) const override                    { *out = 0; return 0; }
        AAX_Result GetHostName (AAX_IString*) const override                             { return 0; }

        AAX_Result PostPacket (AAX_CFieldIndex field, const void* data, uint32_t size) override
        {
            // Viewing the data as bytes lets packets of different layouts share one list. The size
            // is taken on trust as the length of the readable range.
            const auto* bytes = static_cast<const unsigned char*> (data);
            // Recorded before the result is chosen, so a refused post is in the list too. The
            // length of packets therefore counts attempts, not accepted posts.
            packets.push_back ({ field, std::vector<unsigned char> (bytes, bytes + size) });

            // Scripted results are used up one per post. With { AAX_ERROR_NULL_OBJECT, AAX_SUCCESS
            // } the first post fails and the second succeeds, and from the third on the list is
            // empty and success is returned.
            if (postResults.empty())
                return AAX_SUCCESS;

            // Copied out by value, because erasing the front element would invalidate a reference
            // to it.
            const AAX_Result result = postResults.front();
            postResults.erase (postResults.begin());
            return result;
        }

        // Automation
        AAX_Result RegisterParameter (AAX_CParamID id) override                   { return Log ("register", id); }
        AAX_Result UnregisterParameter (AAX_CParamID id) override                 { return Log ("unregister", id); }
        // Const in the interface although it has to record the call, which is why requests is
        // mutable and Log is const.
        AAX_Result PostSetValueRequest (AAX_CParamID id, double v) const override { return Log ("set", id, v); }
        AAX_Result PostCurrentValue (AAX_CParamID id, double v) const override    { return Log ("current", id, v); }
        AAX_Result PostTouchRequest (AAX_CParamID id) override                    { return Log ("touch", id); }
        AAX_Result PostReleaseRequest (AAX_CParamID id) override                  { return Log ("release", id); }
        // Neither logged nor answered: the state behind the pointer keeps the caller's value.
        AAX_Result GetTouchState (AAX_CParamID, AAX_CBoolean*) override           { return 0; }

        // Transport
        AAX_Result GetCurrentTempo (double* bpm) const override                          { *bpm = 120.0; return 0; }
        // Together with the 120 beats per minute above this gives a steady 4/4 setting, and the
        // transport always reports that it is stopped.
        AAX_Result GetCurrentMeter (int32_t* n, int32_t* d) const override               { *n = 4; *d = 4; return 0; }
        AAX_Result IsTransportPlaying (bool* playing) const override                     { *playing = false; return 0; }
        // The position and tick getters from here on succeed without writing their outputs.
        AAX_Result GetCurrentTickPosition (int64_t*) const override                      { return 0; }
        AAX_Result GetCurrentLoopPosition (bool*, int64_t*, int64_t*) const override     { return 0; }
        AAX_Result GetCurrentNativeSampleLocation (int64_t*) const override              { return 0; }
        AAX_Result GetCustomTickPosition (int64_t*, int64_t) const override              { return 0; }
        AAX_Result GetBarBeatPosition (int32_t*, int32_t*, int64_t*, int64_t) const override { return 0; }
        AAX_Result GetTicksPerQuarter (uint32_t*) const override                         { return 0; }
        AAX_Result GetCurrentTicksPerBeat (uint32_t*) const override                     { return 0; }

        /** The packets posted for one field, as 32-bit integers (4-byte packets only). */
        std::vector<int32_t> IntegersPostedTo (AAX_CFieldIndex field) const
        {
            std::vector<int32_t> values;

            for (const auto& p : packets)
            {
                // Packets of another size are skipped silently, so the result can be shorter than
                // the number of posts to the field. Refused posts are included, because they are
                // recorded as well.
                if (p.field == field && p.bytes.size() == sizeof (int32_t))
                {
                    int32_t v = 0;
                    // Copying avoids reading an integer through a byte pointer, and takes the
                    // bytes in the machine's own order, as the sender laid them out.
                    std::memcpy (&v, p.bytes.data(), sizeof (v));
                    values.push_back (v);
                }
            }

            return values;
        }

        /** The requests of one kind ("set", "touch", ...), in order. */
        std::vector<Request> RequestsOf (const std::string& what) const
        {
            // Returns copies, so the result stays valid and unchanged when further requests are
            // logged. A kind that never occurred gives an empty vector.
            std::vector<Request> found;

            for (const auto& r : requests)
                if (r.what == what)
                    found.push_back (r);

            return found;
        }

        AcfRefCore core;
        std::vector<Packet> packets;
        // Holds the kinds of automation call in one sequence, so tests can check order across
        // them, such as a touch before a set and a release after it.
        mutable std::vector<Request> requests;
        std::vector<AAX_CTypeID> notifications;
        std::vector<AAX_Result> postResults; // answers to the next posts, then success

    private:
        AAX_Result Log (const char* what, AAX_CParamID id, double value = -1.0) const
        {
            // A null identifier is stored as an empty string, since a std::string cannot be built
            // from null.
            requests.push_back ({ what, id != nullptr ? id : "", value });
            return 0;
        }
    };
}
