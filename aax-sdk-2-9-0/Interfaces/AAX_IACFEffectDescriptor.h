// The host's effect descriptor, versions 1 and 2.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "IACFUnknown.h"

// Assembles the description of one effect from its parts: component descriptors for the
// algorithms, names, categories, procedure pointers, properties, resources and meters. The
// finished descriptor is what AAX_IACFCollection::AddEffect receives along with the effect's ID,
// so it should be filled before that call.
class AAX_IACFEffectDescriptor : public IACFUnknown
{
public:
    virtual AAX_Result AddComponent (IACFUnknown* inComponentDescriptor) = 0;                       // 3
    virtual AAX_Result AddName (const char* inPlugInName) = 0;                                      // 4
    virtual AAX_Result AddCategory (uint32_t inCategory) = 0;                                       // 5
    virtual AAX_Result AddCategoryBypassParameter (uint32_t inCategory, AAX_CParamID inParamID) = 0; // 6
    // The pointer loses its type here, so inProcID is the only thing that tells the host which
    // signature to call it with.
    virtual AAX_Result AddProcPtr (void* inProcPtr, AAX_CProcPtrID inProcID) = 0;                   // 7
    virtual AAX_Result SetProperties (IACFUnknown* inProperties) = 0;                               // 8
    virtual AAX_Result AddResourceInfo (AAX_EResourceType inResourceType, const char* inInfo) = 0;  // 9
    virtual AAX_Result AddMeterDescription (AAX_CTypeID inMeterID, const char* inMeterName, IACFUnknown* inProperties) = 0; // 10
};

class AAX_IACFEffectDescriptor_V2 : public AAX_IACFEffectDescriptor
{
public:
    // Identified by a type ID rather than a context field index, because this node belongs to the
    // effect and not to an algorithm's context.
    virtual AAX_Result AddControlMIDINode (AAX_CTypeID inNodeID, AAX_EMIDINodeType inNodeType, const char inNodeName[], uint32_t inChannelMask) = 0; // 11
};
