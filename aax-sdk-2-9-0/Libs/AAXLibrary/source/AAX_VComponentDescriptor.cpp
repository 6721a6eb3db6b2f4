/*
 * Describes one effect component to the host: its context fields, property maps and processing
 * procedures. The constructor creates the host descriptor and then asks it for two newer interface
 * versions, which an older host may lack. Field methods forward directly to the host.
 * AddProcessProc uses the newest interface when present and otherwise reads the property map
 * itself and registers the native and TI procedures separately. Property maps made here belong to
 * the descriptor and live until it is destroyed.
 */
#include "AAX_VComponentDescriptor.h"

#include <vector>

#include "AAX_Assert.h"
#include "AAX_Errors.h"
#include "AAX_VPropertyMap.h"
#include "AAX_VUtils.h"

AAX_VComponentDescriptor::AAX_VComponentDescriptor (IACFUnknown* pUnkHost)
{
    IACFComponentFactory* factory = AAX_VUtils::QueryFactory (pUnkHost);

    if (factory != nullptr)
    {
        AAX_VUtils::CreateVersion (factory, CLSID_AAXComponentDescriptor, IID_IAAXComponentDescriptorV1, mIACFComponentDescriptor);
        // The newer versions are queried from the descriptor just created, so all the pointers
        // refer to the same host descriptor and this order must be kept.
        AAX_VUtils::QueryVersion (mIACFComponentDescriptor, IID_IAAXComponentDescriptorV2, mIACFComponentDescriptorV2);
        AAX_VUtils::QueryVersion (mIACFComponentDescriptor, IID_IAAXComponentDescriptorV3, mIACFComponentDescriptorV3);
        factory->Release();
    }

    mUnkHost = pUnkHost;

    if (mUnkHost != nullptr)
        mUnkHost->AddRef();
}

// The maps go first, while the host objects they were created from are still referenced; the
// interfaces then go in reverse order of acquisition.
AAX_VComponentDescriptor::~AAX_VComponentDescriptor()
{
    for (auto* map : mPropertyMaps)
        delete map;

    mPropertyMaps.clear();

    AAX_VUtils::ReleaseVersion (mIACFComponentDescriptorV3);
    AAX_VUtils::ReleaseVersion (mIACFComponentDescriptorV2);
    AAX_VUtils::ReleaseVersion (mIACFComponentDescriptor);
    AAX_VUtils::ReleaseVersion (mUnkHost);
}

AAX_Result AAX_VComponentDescriptor::Clear()
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, Clear()); }

AAX_Result AAX_VComponentDescriptor::AddAudioIn (AAX_CFieldIndex inFieldIndex)
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddAudioIn (inFieldIndex)); }

AAX_Result AAX_VComponentDescriptor::AddAudioOut (AAX_CFieldIndex inFieldIndex)
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddAudioOut (inFieldIndex)); }

AAX_Result AAX_VComponentDescriptor::AddAuxOutputStem (AAX_CFieldIndex inFieldIndex, int32_t inStemFormat, const char inNameUTF8[])
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddAuxOutputStem (inFieldIndex, inStemFormat, inNameUTF8)); }

AAX_Result AAX_VComponentDescriptor::AddSideChainIn (AAX_CFieldIndex inFieldIndex)
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddSideChainIn (inFieldIndex)); }

AAX_Result AAX_VComponentDescriptor::AddAudioBufferLength (AAX_CFieldIndex inFieldIndex)
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddAudioBufferLength (inFieldIndex)); }

AAX_Result AAX_VComponentDescriptor::AddSampleRate (AAX_CFieldIndex inFieldIndex)
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddSampleRate (inFieldIndex)); }

AAX_Result AAX_VComponentDescriptor::AddClock (AAX_CFieldIndex inFieldIndex)
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddClock (inFieldIndex)); }

AAX_Result AAX_VComponentDescriptor::AddDataInPort (AAX_CFieldIndex inFieldIndex, uint32_t inPacketSize, int32_t inPortType)
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddDataInPort (inFieldIndex, inPacketSize, inPortType)); }

AAX_Result AAX_VComponentDescriptor::AddMeters (AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs, uint32_t inMeterCount)
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddMeters (inFieldIndex, inMeterIDs, inMeterCount)); }

// Needs the second interface version, so its fallback result is AAX_ERROR_UNIMPLEMENTED rather
// than the AAX_ERROR_NULL_OBJECT used for the base interface.
AAX_Result AAX_VComponentDescriptor::AddTemporaryData (AAX_CFieldIndex inFieldIndex, uint32_t inDataElementSize)
{ AAX_V_FORWARD (mIACFComponentDescriptorV2, AAX_ERROR_UNIMPLEMENTED, AddTemporaryData (inFieldIndex, inDataElementSize)); }

AAX_Result AAX_VComponentDescriptor::AddPrivateData (AAX_CFieldIndex inFieldIndex, int32_t inDataSize, uint32_t inOptions)
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddPrivateData (inFieldIndex, inDataSize, inOptions)); }

AAX_Result AAX_VComponentDescriptor::AddDMAInstance (AAX_CFieldIndex inFieldIndex, int32_t inDMAMode)
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddDMAInstance (inFieldIndex, inDMAMode)); }

AAX_Result AAX_VComponentDescriptor::AddMIDINode (AAX_CFieldIndex inFieldIndex, AAX_EMIDINodeType inNodeType, const char inNodeName[], uint32_t inChannelMask)
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddMIDINode (inFieldIndex, inNodeType, inNodeName, inChannelMask)); }

AAX_Result AAX_VComponentDescriptor::AddReservedField (AAX_CFieldIndex inFieldIndex, uint32_t inFieldType)
{ AAX_V_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddReservedField (inFieldIndex, inFieldType)); }

// The descriptor keeps ownership, so callers must not delete the map.
AAX_IPropertyMap* AAX_VComponentDescriptor::NewPropertyMap()
{
    AAX_IPropertyMap* map = AAX_VPropertyMap::Create (mUnkHost);

    if (map != nullptr)
        mPropertyMaps.insert (map);

    return map;
}

// A null source yields an empty map, and a failed creation yields null. The copy is registered
// through NewPropertyMap and so is deleted with the descriptor, not by the caller.
AAX_IPropertyMap* AAX_VComponentDescriptor::DuplicatePropertyMap (AAX_IPropertyMap* inPropertyMap)
{
    AAX_IPropertyMap* copy = NewPropertyMap();

    if (copy == nullptr || inPropertyMap == nullptr)
        return copy;

    // There is no list of the properties in use to walk, so every identifier in the range is
    // tried, both ends included; those the source doesn't hold are skipped.
    for (int32_t id = AAX_eProperty_MinID; id <= AAX_eProperty_MaxID; ++id)
    {
        const auto property = static_cast<AAX_EProperty> (id);
        AAX_CPropertyValue value = 0;
        const void* pointer = nullptr;

        // Plain values and pointers have separate accessors. The value is tried first, and the
        // pointer only if that fails, so a property is copied in one form, never both.
        if (inPropertyMap->GetProperty (property, &value))
            copy->AddProperty (property, value);
        else if (inPropertyMap->GetPointerProperty (property, &pointer))
            copy->AddPointerProperty (property, pointer);
    }

    return copy;
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc_Native (AAX_CProcessProc inProcessProc, AAX_IPropertyMap* inProperties,
                                                            AAX_CInstanceInitProc inInstanceInitProc, AAX_CBackgroundProc inBackgroundProc,
                                                            AAX_CSelector* outProcID)
{
    if (mIACFComponentDescriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    // A null map is allowed here and is passed to the host as null.
    return mIACFComponentDescriptor->AddProcessProc_Native (inProcessProc, inProperties != nullptr ? inProperties->GetIUnknown() : nullptr,
                                                            inInstanceInitProc, inBackgroundProc, outProcID);
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc_TI (const char inDLLFileNameUTF8[], const char inProcessProcSymbol[], AAX_IPropertyMap* inProperties,
                                                        const char inInstanceInitProcSymbol[], const char inBackgroundProcSymbol[],
                                                        AAX_CSelector* outProcID)
{
    if (mIACFComponentDescriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    return mIACFComponentDescriptor->AddProcessProc_TI (inDLLFileNameUTF8, inProcessProcSymbol,
                                                        inProperties != nullptr ? inProperties->GetIUnknown() : nullptr,
                                                        inInstanceInitProcSymbol, inBackgroundProcSymbol, outProcID);
}

// A null map is accepted only on the newest interface. The manual route must read the map to learn
// which procedures to register, so it returns AAX_ERROR_NULL_OBJECT without one.
AAX_Result AAX_VComponentDescriptor::AddProcessProc (AAX_IPropertyMap* inProperties, AAX_CSelector* outProcIDs, int32_t inProcIDsSize)
{
    if (mIACFComponentDescriptorV3 != nullptr)
        return mIACFComponentDescriptorV3->AddProcessProc (inProperties != nullptr ? inProperties->GetIUnknown() : nullptr,
                                                           outProcIDs, inProcIDsSize);

    if (mIACFComponentDescriptor != nullptr && inProperties != nullptr)
        return ManuallyAddProcessProcs (*inProperties, outProcIDs, inProcIDsSize);

    return AAX_ERROR_NULL_OBJECT;
}

// Does for older hosts what the newest interface does in one call. The plug-in ID properties
// decide which kinds to register, native first and then TI, and each success adds one selector to
// the list. The first failure ends the work and is returned, leaving outProcIDs unwritten.
AAX_Result AAX_VComponentDescriptor::ManuallyAddProcessProcs (AAX_IPropertyMap& inProperties, AAX_CSelector* outProcIDs, int32_t inProcIDsSize)
{
    std::vector<AAX_CSelector> procIDs;
    AAX_CPropertyValue unused = 0;

    // Returns null for a property that isn't there. The trace text is given only for properties a
    // registration is expected to have; optional ones pass null and stay silent.
    const auto pointerProperty = [&inProperties] (AAX_EProperty property, const char* missingTrace) -> const void*
    {
        const void* value = nullptr;

        if (! inProperties.GetPointerProperty (property, &value))
        {
            // Printing through "%s" keeps a percent sign in the message from being read as a
            // format.
            if (missingTrace != nullptr)
                AAX_HostTrace (AAX_eTracePriorityHost_High, "%s", missingTrace);

            return nullptr;
        }

        return value;
    };

    // Only the presence of an ID matters, so the value read into unused is ignored. Native and
    // AudioSuite IDs share one registration: a map with both still adds a single native procedure.
    const bool wantsNative = inProperties.GetProperty (AAX_eProperty_PlugInID_Native, &unused)
                          || inProperties.GetProperty (AAX_eProperty_PlugInID_AudioSuite, &unused);
    const bool wantsTI = inProperties.GetProperty (AAX_eProperty_PlugInID_TI, &unused);

    if (wantsNative)
    {
        // A missing procedure is traced but doesn't stop here; the null goes on to the
        // registration call, whose result decides.
        const void* processProc = pointerProperty (AAX_eProperty_NativeProcessProc,
            "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_NativeProcessProc");
        const void* initProc = pointerProperty (AAX_eProperty_NativeInstanceInitProc, nullptr);
        const void* backgroundProc = pointerProperty (AAX_eProperty_NativeBackgroundProc, nullptr);

        // Older hosts refuse a native procedure whose map still carries the buffer length.
        AAX_IPropertyMap* chosenMap = &inProperties;

        // The property is removed from a copy, so the caller's map stays unchanged and the TI
        // registration below still sees the buffer length.
        if (inProperties.GetProperty (AAX_eProperty_NativeAudioBufferLength, &unused))
        {
            AAX_IPropertyMap* copy = DuplicatePropertyMap (&inProperties);

            // If no usable copy can be made, the original map is used instead of giving up the
            // registration. The copy needs no cleanup here because the descriptor owns it.
            if (copy != nullptr && copy->GetIUnknown() != nullptr)
            {
                // Confirms that the property really arrived in the copy before it is removed;
                // otherwise the original map stays chosen.
                const AAX_CBoolean gotPropertySuccess = copy->GetProperty (AAX_eProperty_NativeAudioBufferLength, &unused);
                AAX_ASSERT (0 != gotPropertySuccess);

                if (gotPropertySuccess != 0)
                {
                    const AAX_Result removeNativeAudioBufferLengthResult = copy->RemoveProperty (AAX_eProperty_NativeAudioBufferLength);
                    AAX_ASSERT (AAX_SUCCESS == removeNativeAudioBufferLengthResult);
                    chosenMap = copy;
                }
            }
        }

        AAX_CSelector procID = 0;
        // The property map hands out const void pointers, and reinterpret_cast can't drop const,
        // hence the const_cast inside it.
        const AAX_Result result = AddProcessProc_Native (reinterpret_cast<AAX_CProcessProc> (const_cast<void*> (processProc)), chosenMap,
                                                         reinterpret_cast<AAX_CInstanceInitProc> (const_cast<void*> (initProc)),
                                                         reinterpret_cast<AAX_CBackgroundProc> (const_cast<void*> (backgroundProc)),
                                                         &procID);
        // Returning here also skips the TI registration, even if the map asks for one.
        if (result != AAX_SUCCESS)
            return result;

        procIDs.push_back (procID);
    }

    if (wantsTI)
    {
        // TI procedures are named by file and symbol text, so these pointers are read as C
        // strings, not as functions.
        const auto* fileName = static_cast<const char*> (pointerProperty (AAX_eProperty_TIDLLFileName,
            "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIDLLFileName"));
        const auto* processProc = static_cast<const char*> (pointerProperty (AAX_eProperty_TIProcessProc,
            "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIProcessProc"));
        const auto* initProc = static_cast<const char*> (pointerProperty (AAX_eProperty_TIInstanceInitProc, nullptr));
        const auto* backgroundProc = static_cast<const char*> (pointerProperty (AAX_eProperty_TIBackgroundProc, nullptr));

        AAX_CSelector procID = 0;
        // Receives the original map, not the copy made for the native procedure.
        const AAX_Result result = AddProcessProc_TI (fileName, processProc, &inProperties, initProc, backgroundProc, &procID);

        if (result != AAX_SUCCESS)
            return result;

        procIDs.push_back (procID);
    }

    // Callers that don't need the selectors may pass null, and the size is then not checked.
    // Otherwise both sides are compared as signed 64-bit numbers, so a negative size counts as too
    // small instead of turning into a huge unsigned one.
    if (outProcIDs == nullptr)
        return AAX_SUCCESS;

    // The list ends with a 0, so it needs one slot more than it has identifiers.
    if (static_cast<int64_t> (procIDs.size()) >= static_cast<int64_t> (inProcIDsSize))
        return AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW;

    // With a native and a TI procedure, a size of 3 holds both selectors and the closing 0, while
    // a size of 2 has already been refused because 2 >= 2.
    for (size_t i = 0; i < procIDs.size(); ++i)
        outProcIDs[i] = procIDs[i];

    // Lets the caller find the end without a count. If the map named no plug-in ID, this 0 is the
    // only entry written.
    outProcIDs[procIDs.size()] = 0;
    return AAX_SUCCESS;
}
