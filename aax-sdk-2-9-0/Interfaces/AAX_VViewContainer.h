// Versioned wrapper of the host window that holds the editor.
#pragma once

#include "AAX_IACFViewContainer.h"
#include "AAX_IViewContainer.h"

// Presents the host's editor window as one AAX_IViewContainer, with a separate pointer for each
// interface version the host may offer. The constructor takes the host's unknown pointer as its
// single input. Mouse calls identify the control by parameter identifier, or by an array of
// identifiers with its count, carry the modifier keys along, and answer with an AAX_Result.
class AAX_VViewContainer : public AAX_IViewContainer
{
public:
    explicit AAX_VViewContainer (IACFUnknown* pUnknown);
    /** Releases the versions it queried (the host keeps its window). */
    ~AAX_VViewContainer() override;

    int32_t GetType() override;
    void* GetPtr() override;
    AAX_Result GetModifiers (uint32_t* outModifiers) override;
    AAX_Result SetViewSize (AAX_Point& inSize) override;
    AAX_Result HandleParameterMouseDown (AAX_CParamID inParamID, uint32_t inModifiers) override;
    AAX_Result HandleParameterMouseDrag (AAX_CParamID inParamID, uint32_t inModifiers) override;
    AAX_Result HandleParameterMouseUp (AAX_CParamID inParamID, uint32_t inModifiers) override;
    AAX_Result HandleParameterMouseEnter (AAX_CParamID inParamID, uint32_t inModifiers) override;
    AAX_Result HandleParameterMouseExit (AAX_CParamID inParamID, uint32_t inModifiers) override;
    AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID* inParamIDs, uint32_t inNumOfParams, uint32_t inModifiers) override;
    AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID* inParamIDs, uint32_t inNumOfParams, uint32_t inModifiers) override;
    AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID* inParamIDs, uint32_t inNumOfParams, uint32_t inModifiers) override;

private:
    // The three version pointers start as null, so a version that was not obtained can be told
    // from one that was before a call goes through it.
    AAX_IACFViewContainer*    mIViewContainer = nullptr;
    AAX_IACFViewContainer_V2* mIViewContainerV2 = nullptr;
    AAX_IACFViewContainer_V3* mIViewContainerV3 = nullptr;
};
