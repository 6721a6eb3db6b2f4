/*
 * Plays the plug-in host for one effect instance and drives it through its whole life.
 * InstanceHost answers interface queries, logs automation requests and keeps the newest packet per
 * field; one mutex guards the log and the packets. Instance turns the component's field records
 * into the pointer table the algorithm callback reads. In Process the effect posts packets to the
 * host, they are copied into the data ports behind that table, and then the callback runs.
 * Initialize has to succeed before Process, because it sizes the table, and Close ends the use of
 * the effect.
 */
#include "AaxInstance.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "AAX_Errors.h"
#include "AAX_UIDs.h"

namespace aaxhost
{
    InstanceHost::InstanceHost (AAX_EStemFormat format, float rate) : stemFormat (format), sampleRate (rate)
    {
        // Each id is offered with a pointer to its own base class. With several bases the
        // subobjects lie at different addresses, so a void pointer to the wrong one would call
        // through the wrong table.
        core.Offer (IID_IAAXControllerV1, static_cast<AAX_IACFController*> (this));
        core.Offer (IID_IAAXControllerV2, static_cast<AAX_IACFController_V2*> (this));
        core.Offer (IID_IAAXAutomationDelegateV1, static_cast<AAX_IACFAutomationDelegate*> (this));
        core.Offer (IID_IAAXTransportV1, static_cast<AAX_IACFTransport*> (this));
    }

    ACFRESULT InstanceHost::QueryInterface (const acfIID& iid, void** out)
    {
        // Only this id goes to the effect. Before SetEffect and after Close the pointer is null
        // and the query falls through to the core.
        if (iid == IID_IAAXEffectParametersV1 && effect != nullptr)
            return effect->QueryInterface (iid, out);

        return core.Query (iid, out);
    }

    AAX_Result InstanceHost::PostPacket (AAX_CFieldIndex field, const void* data, uint32_t size)
    {
        const std::lock_guard<std::mutex> guard (lock);
        AAX_Result result = AAX_SUCCESS;

        // Scripted answers are used up front to back: with one error queued, the first post is
        // refused and the second succeeds.
        if (! postResults.empty())
        {
            result = postResults.front();
            postResults.erase (postResults.begin());
        }

        // A refused packet never reaches the algorithm.
        if (result == AAX_SUCCESS)
        {
            const auto* bytes = static_cast<const unsigned char*> (data);
            // Assigning replaces the earlier bytes, so two posts to one field before the next
            // block leave only the second.
            packets[field].assign (bytes, bytes + size);
        }

        ++postCount;
        return result;
    }

    // Const because some of the automation calls that end here are const; the log and its mutex
    // are mutable for that reason.
    AAX_Result InstanceHost::Log (const char* what, AAX_CParamID id, double value) const
    {
        AutomationRequest request { what, id != nullptr ? id : "", value };

        // Runs before the mutex is taken. The callback may block or call Requests() itself, which
        // would deadlock on this non-recursive mutex if it were already held.
        if (onRequest)
            onRequest (request);

        const std::lock_guard<std::mutex> guard (lock);
        requests.push_back (std::move (request));
        return AAX_SUCCESS;
    }

    std::vector<AutomationRequest> InstanceHost::Requests() const
    {
        // The copy is made under the lock, so the caller can walk it while other threads go on
        // logging.
        const std::lock_guard<std::mutex> guard (lock);
        return requests;
    }

    void InstanceHost::ClearRequests()
    {
        const std::lock_guard<std::mutex> guard (lock);
        requests.clear();
    }

    std::map<AAX_CFieldIndex, std::vector<unsigned char>> InstanceHost::TakePackets()
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Leaves an empty map behind, so a packet is delivered once.
        return std::exchange (packets, {});
    }

    //==============================================================================
    Instance::Instance (const EffectRecord& effectRecord, const ComponentRecord& componentRecord, float sampleRate)
        : component (componentRecord), process (componentRecord.processProc)
    {
        const auto stemFormat = static_cast<AAX_EStemFormat> (component.Property (AAX_eProperty_InputStemFormat));
        numChannels = AAX_STEM_FORMAT_CHANNEL_COUNT (stemFormat);
        host = std::make_unique<InstanceHost> (stemFormat, sampleRate);

        const auto create = effectRecord.procs.find (kAAX_ProcPtrID_Create_EffectParameters);

        if (create == effectRecord.procs.end())
            throw std::runtime_error ("no effect-parameters creation procedure");

        // The creation procedure hands over a new object with no reference; the query takes one.
        auto* created = reinterpret_cast<IACFUnknown* (*)()> (create->second)();
        void* itf = nullptr;

        if (created == nullptr || created->QueryInterface (IID_IAAXEffectParametersV4, &itf) != ACF_OK || itf == nullptr)
            throw std::runtime_error ("the created object is no effect-parameters object");

        effect = static_cast<AAX_IACFEffectParameters_V4*> (itf);
        // The host keeps this pointer without adding a reference of its own, which is why Close
        // clears it before releasing.
        host->SetEffect (effect);
    }

    Instance::~Instance()
    {
        Close();
    }

    AAX_Result Instance::Initialize()
    {
        const AAX_Result result = effect->Initialize (host->Unknown());
        // Set before the result is checked, so Close calls Uninitialize even after a failed
        // Initialize.
        initialised = true;

        if (result != AAX_SUCCESS)
            return result;

        // The algorithm context: one pointer per field, as the component described it.
        AAX_CFieldIndex last = -1;

        // The highest index sets the table size: fields 0, 1 and 4 give five slots, with 2 and 3
        // left null.
        for (const auto& [index, field] : component.fields)
            last = std::max (last, index);

        context.assign (static_cast<size_t> (last + 1), nullptr);

        for (const auto& [index, field] : component.fields)
        {
            auto& slot = context[static_cast<size_t> (index)];

            switch (field.kind)
            {
                case FieldRecord::Kind::audioIn:
                case FieldRecord::Kind::audioOut:     break; // the channel arrays of each block
                // The slot holds the member's address, so Process changes the block length by
                // writing bufferSize.
                case FieldRecord::Kind::bufferLength: slot = &bufferSize; break;
                case FieldRecord::Kind::dataIn:
                    dataPorts[index].assign (field.size, 0);
                    // Process copies into this storage and never resizes it, so the pointer stays
                    // valid.
                    slot = dataPorts[index].data();
                    break;
                case FieldRecord::Kind::privateData:
                {
                    auto& block = privateData[index];
                    // Rounds up to whole elements, which also gives the block the strictest
                    // ordinary alignment. With 32-byte elements, a 40-byte field takes (40 + 31) /
                    // 32 = 2. The effect is still told the unrounded size.
                    block.assign ((field.size + sizeof (std::max_align_t) - 1) / sizeof (std::max_align_t), {});
                    slot = block.data();
                    effect->ResetFieldData (index, block.data(), field.size);
                    break;
                }
                case FieldRecord::Kind::meters:
                    meterValues.assign (64, 0.0f);
                    meterPointer = meterValues.data();
                    // One level deeper than the other fields: the slot points at a pointer to the
                    // values.
                    slot = &meterPointer;
                    break;
                case FieldRecord::Kind::sideChainIn:
                case FieldRecord::Kind::midiNode:
                case FieldRecord::Kind::other:
                    break;
            }
        }

        return result;
    }

    void Instance::Close (bool uninitialize)
    {
        if (closed)
            return;

        closed = true;

        // Passing false skips Uninitialize, but the reference is released all the same.
        if (uninitialize && initialised)
            effect->Uninitialize();

        host->SetEffect (nullptr);
        effect->Release();
        effect = nullptr;
    }

    void Instance::ConfirmRequests()
    {
        const auto requests = host->Requests();
        // Cleared before the updates, so requests the effect makes while being updated wait for
        // the next call. Touches and releases are dropped here as well.
        host->ClearRequests();

        for (const auto& request : requests)
            if (request.what == "set")
                effect->UpdateParameterNormalizedValue (request.id.c_str(), request.value, AAX_eUpdateSource_Parameter);
    }

    AAX_Result Instance::Process (std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out)
    {
        // Comes first so that packets posted here already count for this block. A failure is
        // returned but does not stop the block.
        const AAX_Result generated = effect->GenerateCoefficients();

        // The host delivers the posted packets to the context before the next block.
        for (auto& [field, bytes] : host->TakePackets())
        {
            auto port = dataPorts.find (field);

            // Takes the shorter length: a 4-byte packet for an 8-byte port changes the first four
            // bytes only. Packets for fields without a port are dropped.
            if (port != dataPorts.end())
                std::memcpy (port->second.data(), bytes.data(), std::min (bytes.size(), port->second.size()));
        }

        inputs.clear();
        outputs.clear();

        for (auto& channel : in)
            inputs.push_back (channel.data());

        for (auto& channel : out)
            outputs.push_back (channel.data());

        // The callback learns this one length, so the other channels need at least as many
        // samples.
        bufferSize = static_cast<int32_t> (in.empty() ? 0 : in[0].size());

        // The audio fields point at the channel pointer arrays themselves.
        for (const auto& [index, field] : component.fields)
        {
            // Set again for every block, after the arrays are filled, since growing them can move
            // their storage.
            if (field.kind == FieldRecord::Kind::audioIn)  context[static_cast<size_t> (index)] = inputs.data();
            if (field.kind == FieldRecord::Kind::audioOut) context[static_cast<size_t> (index)] = outputs.data();
        }

        void* instances[] = { context.data() };
        // The callback takes a begin and end pointer over a list of contexts, here a list of one.
        process (instances, instances + 1);
        return generated;
    }

    int32_t Instance::DataPortInt (AAX_CFieldIndex field) const
    {
        const auto port = dataPorts.find (field);
        // Also the answer for a missing or too small port, so a stored -1 looks the same.
        int32_t value = -1;

        if (port != dataPorts.end() && port->second.size() >= sizeof (value))
            std::memcpy (&value, port->second.data(), sizeof (value));

        return value;
    }

    AAX_CFieldIndex Instance::FieldOf (FieldRecord::Kind kind) const
    {
        for (const auto& [index, field] : component.fields)
            if (field.kind == kind)
                return index;

        return -1;
    }

    std::vector<unsigned char> Instance::SaveChunk (AAX_CTypeID id, AAX_Result* result)
    {
        uint32_t size = 0;
        AAX_Result r = effect->GetChunkSize (id, &size);
        std::vector<unsigned char> record;

        if (r == AAX_SUCCESS)
        {
            record.assign (sizeof (AAX_SPlugInChunkHeader) + size, 0);
            auto* chunk = reinterpret_cast<AAX_SPlugInChunk*> (record.data());
            chunk->fChunkID = id;
            r = effect->GetChunk (id, chunk);

            // The size the chunk itself reports wins: if 100 bytes were announced and fSize says
            // 80, 80 remain.
            if (r == AAX_SUCCESS)
                record.resize (sizeof (AAX_SPlugInChunkHeader) + static_cast<size_t> (chunk->fSize));
        }

        if (result != nullptr)
            *result = r;

        if (r != AAX_SUCCESS)
            return {};

        // The header is cut off; chunkRecord builds a new one when the bytes are restored or
        // compared.
        return std::vector<unsigned char> (record.begin() + sizeof (AAX_SPlugInChunkHeader), record.end());
    }

    namespace
    {
        std::vector<unsigned char> chunkRecord (AAX_CTypeID id, const std::vector<unsigned char>& data)
        {
            // Header and data share one zeroed buffer, so header fields not set below stay zero.
            std::vector<unsigned char> record (sizeof (AAX_SPlugInChunkHeader) + data.size(), 0);
            auto* chunk = reinterpret_cast<AAX_SPlugInChunk*> (record.data());
            chunk->fSize = static_cast<int32_t> (data.size());
            chunk->fChunkID = id;

            if (! data.empty())
                std::memcpy (record.data() + sizeof (AAX_SPlugInChunkHeader), data.data(), data.size());

            return record;
        }
    }

    AAX_Result Instance::RestoreChunk (AAX_CTypeID id, const std::vector<unsigned char>& data)
    {
        auto record = chunkRecord (id, data);
        return effect->SetChunk (id, reinterpret_cast<const AAX_SPlugInChunk*> (record.data()));
    }

    int Instance::CompareChunk (AAX_CTypeID id, const std::vector<unsigned char>& data)
    {
        auto record = chunkRecord (id, data);
        AAX_CBoolean equal = 0;

        if (effect->CompareActiveChunk (reinterpret_cast<const AAX_SPlugInChunk*> (record.data()), &equal) != AAX_SUCCESS)
            return -1;

        // Zero means different; -1 is kept for a failed call.
        return equal;
    }

    std::string Instance::ParameterText (const char* id)
    {
        double value = 0.0;
        HostString text;
        effect->GetParameterNormalizedValue (id, &value);
        effect->GetParameterStringFromValue (id, value, &text, 32);
        return text.text;
    }

    double Instance::NormalizedValue (const char* id)
    {
        // Lies outside the normalized range of 0 to 1, so it shows that the call wrote nothing.
        double value = -1.0;
        effect->GetParameterNormalizedValue (id, &value);
        return value;
    }
}
