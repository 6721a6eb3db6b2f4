// A MIDI node of an algorithm: the block's incoming messages and the outgoing queue.
#pragma once

#include "AAX.h"

class AAX_ITransport;

class AAX_IMIDINode
{
public:
    virtual ~AAX_IMIDINode() = default;

    virtual AAX_CMidiStream* GetNodeBuffer() = 0;
    virtual AAX_Result PostMIDIPacket (AAX_CMidiPacket* packet) = 0;
    virtual AAX_ITransport* GetTransport() = 0;
};
