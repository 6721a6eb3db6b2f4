/*
 * Passes the editor's view calls to the host's view container through three separately queried
 * interface versions. The constructor takes one reference per version the host supplies, and the
 * destructor drops them while containing result codes thrown by the host. Each method tests only
 * the version that introduced its call and returns a fixed fallback when that version is null. The
 * fallbacks differ by method, so a missing container does not always show up as an error.
 */
#include "AAX_VViewContainer.h"

#include "AAX_Assert.h"
#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_VUtils.h"

// A version the host does not know leaves its pointer null without affecting the others. The
// members must be null beforehand, since QueryVersion releases any pointer it finds there.
AAX_VViewContainer::AAX_VViewContainer (IACFUnknown* pUnknown)
{
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXViewContainerV1, mIViewContainer);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXViewContainerV2, mIViewContainerV2);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXViewContainerV3, mIViewContainerV3);
}

namespace
{
    /** Releases one queried version; a result code the host raises meanwhile is traced and the
        next version is released all the same. */
    template <class T>
    void releaseVersion (T*& member, const char* name)
    {
        // Destructors are noexcept by default, so a result code that escaped from here would end
        // the process and leave the later versions unreleased.
        try
        {
            AAX_VUtils::ReleaseVersion (member);
        }
        catch (ACFRESULT error)
        {
            // ReleaseVersion clears the pointer only after Release returns. A throw skips that
            // step, so it is done here to keep the stale pointer from being used again.
            member = nullptr;
            AAX_HostTrace (AAX_eTracePriorityHost_High, "AAX_VViewContainer error when detaching %s: %d", name, static_cast<int> (error));
        }
    }
}

AAX_VViewContainer::~AAX_VViewContainer()
{
    // Each successful query added a reference to the host's view container; holding on to them
    // would keep the host's window object alive after the editor has let go of it.
    releaseVersion (mIViewContainer, "mIViewContainer");
    releaseVersion (mIViewContainerV2, "mIViewContainerV2");
    releaseVersion (mIViewContainerV3, "mIViewContainerV3");
}

// Without a container the type is the NULL type and GetPtr gives nullptr, so the two answers
// agree.
int32_t AAX_VViewContainer::GetType()
{ AAX_V_FORWARD (mIViewContainer, AAX_eViewContainer_Type_NULL, GetType()); }
void* AAX_VViewContainer::GetPtr()
{ AAX_V_FORWARD (mIViewContainer, nullptr, GetPtr()); }
AAX_Result AAX_VViewContainer::GetModifiers (uint32_t* outModifiers)
{ AAX_V_FORWARD (mIViewContainer, AAX_ERROR_UNIMPLEMENTED, GetModifiers (outModifiers)); }
// Answers AAX_SUCCESS when there is no container, so success alone does not prove that the host
// resized anything.
AAX_Result AAX_VViewContainer::SetViewSize (AAX_Point& inSize)
{ AAX_V_FORWARD (mIViewContainer, AAX_SUCCESS, SetViewSize (inSize)); }
AAX_Result AAX_VViewContainer::HandleParameterMouseDown (AAX_CParamID inParamID, uint32_t inModifiers)
{ AAX_V_FORWARD (mIViewContainer, AAX_ERROR_UNIMPLEMENTED, HandleParameterMouseDown (inParamID, inModifiers)); }
AAX_Result AAX_VViewContainer::HandleParameterMouseDrag (AAX_CParamID inParamID, uint32_t inModifiers)
{ AAX_V_FORWARD (mIViewContainer, AAX_ERROR_UNIMPLEMENTED, HandleParameterMouseDrag (inParamID, inModifiers)); }
AAX_Result AAX_VViewContainer::HandleParameterMouseUp (AAX_CParamID inParamID, uint32_t inModifiers)
{ AAX_V_FORWARD (mIViewContainer, AAX_ERROR_UNIMPLEMENTED, HandleParameterMouseUp (inParamID, inModifiers)); }
// Enter and exit came with the third version; a host can handle down, drag and up and still answer
// AAX_ERROR_UNIMPLEMENTED here.
AAX_Result AAX_VViewContainer::HandleParameterMouseEnter (AAX_CParamID inParamID, uint32_t inModifiers)
{ AAX_V_FORWARD (mIViewContainerV3, AAX_ERROR_UNIMPLEMENTED, HandleParameterMouseEnter (inParamID, inModifiers)); }
AAX_Result AAX_VViewContainer::HandleParameterMouseExit (AAX_CParamID inParamID, uint32_t inModifiers)
{ AAX_V_FORWARD (mIViewContainerV3, AAX_ERROR_UNIMPLEMENTED, HandleParameterMouseExit (inParamID, inModifiers)); }
AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseDown (const AAX_CParamID* inParamIDs, uint32_t inNumOfParams, uint32_t inModifiers)
{ AAX_V_FORWARD (mIViewContainerV2, AAX_ERROR_UNIMPLEMENTED, HandleMultipleParametersMouseDown (inParamIDs, inNumOfParams, inModifiers)); }
AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseDrag (const AAX_CParamID* inParamIDs, uint32_t inNumOfParams, uint32_t inModifiers)
{ AAX_V_FORWARD (mIViewContainerV2, AAX_ERROR_UNIMPLEMENTED, HandleMultipleParametersMouseDrag (inParamIDs, inNumOfParams, inModifiers)); }
AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseUp (const AAX_CParamID* inParamIDs, uint32_t inNumOfParams, uint32_t inModifiers)
{ AAX_V_FORWARD (mIViewContainerV2, AAX_ERROR_UNIMPLEMENTED, HandleMultipleParametersMouseUp (inParamIDs, inNumOfParams, inModifiers)); }
