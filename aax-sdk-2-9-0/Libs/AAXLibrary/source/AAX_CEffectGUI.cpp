/*
 * Connects a plug-in's editor to the host: it wraps the host objects the editor needs, attaches
 * and detaches the host's view container, and announces parameter values to the view. Initialize
 * gathers the controller, parameters and transport and then creates the view contents;
 * SetViewContainer later attaches the view and refreshes it through UpdateAllParameters.
 * Uninitialize and the destructor both tear down through DropViewContainer and
 * ReleaseHostConnections, taking the container before the host connections. Work on the view and
 * on the container wrapper goes through the framework's message-thread hook, except in the
 * destructor. The remaining host calls have neutral default answers that a deriving editor can
 * replace.
 */
#include "AAX_CEffectGUI.h"

#include "AAX_Assert.h"
#include "AAX_CString.h"
#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_FrameworkHooks.h"
#include "AAX_IACFEffectParameters.h"
#include "AAX_UIDs.h"
#include "AAX_VController.h"
#include "AAX_VTransport.h"
#include "AAX_VUtils.h"
#include "AAX_VViewContainer.h"

AAX_CEffectGUI::AAX_CEffectGUI() = default;

// Repeats the teardown for an instance that goes away without Uninitialize. The pointers deleted
// here are null after an earlier teardown, so deleting them again has no effect.
AAX_CEffectGUI::~AAX_CEffectGUI()
{
    DropViewContainer();
    ReleaseHostConnections();
}

ACFRESULT AAX_CEffectGUI::InnerQueryInterface (const acfIID& riid, void** ppvObjOut)
{
    // A null output pointer or another identifier falls through to the base class. Both interface
    // versions are served by the same object.
    if (ppvObjOut != nullptr && (riid == IID_IAAXEffectGUIV1 || riid == IID_IAAXEffectGUIV2))
    {
        // The cast selects the interface subobject. Storing plain this in a void pointer could
        // give the host a different address, because the class has more than one base.
        auto* mainInterface = static_cast<AAX_IEffectGUI*> (this);
        *ppvObjOut = mainInterface;
        // The caller receives its own reference and has to give it back through Release.
        mainInterface->AddRef();
        return ACF_OK;
    }

    return CACFUnknown::InnerQueryInterface (riid, ppvObjOut);
}

void AAX_CEffectGUI::DeleteSelf()
{
    // The object must not be touched after this call, since the work ends its lifetime.
    AAX_FrameworkRunMessageThreadWork ([this] { delete this; });
}

//==============================================================================
AAX_Result AAX_CEffectGUI::Initialize (IACFUnknown* iController)
{
    // The wrapper is created before the null check, so a failed Initialize still leaves a
    // controller object behind; ReleaseHostConnections deletes it later.
    mController = new AAX_VController (iController);

    if (iController == nullptr)
        return AAX_ERROR_NOT_INITIALIZED;

    // The parameters interface is queried from the controller. UpdateAllParameters accepts a null
    // result and then has nothing to announce.
    AAX_VUtils::QueryVersion (iController, IID_IAAXEffectParametersV1, mEffectParameters);
    mTransport = new AAX_VTransport (iController);

    // Creating the contents comes last, so that CreateViewContents already finds the controller,
    // parameters and transport in place.
    AAX_FrameworkRunMessageThreadWork ([this] { CreateViewContents(); });
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
    // A view that is still attached is detached first, while the controller, parameters and
    // transport it may use still exist.
    if (mViewContainer != nullptr)
        SetViewContainer (nullptr);

    ReleaseHostConnections();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer (IACFUnknown* iViewContainer)
{
    // The attached view reaches the container from the message thread (its mouse and size
    // calls), so the wrapper changes inside the same work as the view.
    if (iViewContainer == nullptr)
    {
        AAX_FrameworkRunMessageThreadWork ([this]
        {
            // The view goes before the wrapper, because it can still call into the container while
            // it is being removed.
            DeleteViewContainer();
            DropViewContainer();
        });

        return AAX_SUCCESS;
    }

    AAX_FrameworkRunMessageThreadWork ([this, iViewContainer]
    {
        // The member is switched to the new wrapper before the old one is deleted, so
        // mViewContainer does not point to a deleted object in between.
        auto* previous = mViewContainer;
        mViewContainer = new AAX_VViewContainer (iViewContainer);
        delete previous;

        // The view is created against the new container and then receives the current values,
        // since it has seen no earlier updates.
        CreateViewContainer();
        UpdateAllParameters();
    });

    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::UpdateAllParameters()
{
    if (mEffectParameters == nullptr)
        return AAX_SUCCESS;

    int32_t numParameters = 0;

    if (mEffectParameters->GetNumberOfParameters (&numParameters) != AAX_SUCCESS)
    {
        // A failed count is reported to the host's trace but still answers success, so attaching a
        // view does not fail because of it.
        AAX_HostTrace (AAX_eTracePriorityHost_Critical, "AAX_CEffectGUI::UpdateAllParameters - error getting the number of parameters");
        return AAX_SUCCESS;
    }

    for (int32_t i = 0; i < numParameters; ++i)
    {
        AAX_CString identifier;

        // An index without an identifier is skipped and the loop goes on with the next one. The
        // text passed on belongs to the local string and is valid only during the call.
        if (mEffectParameters->GetParameterIDFromIndex (i, &identifier) == AAX_SUCCESS)
            ParameterUpdated (identifier.Get());
    }

    return AAX_SUCCESS;
}

void AAX_CEffectGUI::DropViewContainer()
{
    // Resetting the pointer makes the container getters answer null and lets this run a second
    // time without effect.
    delete mViewContainer;
    mViewContainer = nullptr;
}

void AAX_CEffectGUI::ReleaseHostConnections()
{
    AAX_VUtils::ReleaseVersion (mEffectParameters);

    delete mController;
    mController = nullptr;
    delete mTransport;
    mTransport = nullptr;
}

//==============================================================================
AAX_Result AAX_CEffectGUI::NotificationReceived (AAX_CTypeID, const void*, uint32_t) { return AAX_SUCCESS; }
AAX_Result AAX_CEffectGUI::GetViewSize (AAX_Point*) const                            { return AAX_SUCCESS; }
AAX_Result AAX_CEffectGUI::Draw (AAX_Rect*)                                           { return AAX_SUCCESS; }
AAX_Result AAX_CEffectGUI::TimerWakeup()                                              { return AAX_SUCCESS; }
AAX_Result AAX_CEffectGUI::ParameterUpdated (AAX_CParamID)                            { return AAX_SUCCESS; }
// Unlike its neighbours this answers an error, which tells the host that no custom label was
// written.
AAX_Result AAX_CEffectGUI::GetCustomLabel (AAX_EPlugInStrings, AAX_IString*) const    { return AAX_ERROR_NULL_OBJECT; }
AAX_Result AAX_CEffectGUI::SetControlHighlightInfo (AAX_CParamID, AAX_CBoolean, AAX_EHighlightColor) { return AAX_SUCCESS; }
AAX_Result AAX_CEffectGUI::CanPerformOperation (int32_t) const                        { return AAX_SUCCESS; }

//==============================================================================
AAX_IEffectParameters* AAX_CEffectGUI::GetEffectParameters()
{
    // The host hands over the instance's interface; it is this library's object only when the
    // host passed the effect's own (the framework's editor needs that object itself).
    return dynamic_cast<AAX_IEffectParameters*> (mEffectParameters);
}

const AAX_IEffectParameters* AAX_CEffectGUI::GetEffectParameters() const
{
    // The cast gives null both without a parameters interface and when the object behind it is not
    // this library's class, so callers must check the result.
    return dynamic_cast<const AAX_IEffectParameters*> (mEffectParameters);
}

AAX_IViewContainer* AAX_CEffectGUI::GetViewContainer()             { return mViewContainer; }
const AAX_IViewContainer* AAX_CEffectGUI::GetViewContainer() const { return mViewContainer; }

AAX_EViewContainer_Type AAX_CEffectGUI::GetViewContainerType()
{
    // Without an attached container the type is the null type, which matches the null pointer from
    // GetViewContainerPtr.
    return mViewContainer != nullptr ? static_cast<AAX_EViewContainer_Type> (mViewContainer->GetType())
                                     : AAX_eViewContainer_Type_NULL;
}

void* AAX_CEffectGUI::GetViewContainerPtr()
{
    return mViewContainer != nullptr ? mViewContainer->GetPtr() : nullptr;
}

AAX_IController* AAX_CEffectGUI::GetController()             { return mController; }
const AAX_IController* AAX_CEffectGUI::GetController() const { return mController; }
AAX_ITransport* AAX_CEffectGUI::Transport()                  { return mTransport; }
const AAX_ITransport* AAX_CEffectGUI::Transport() const      { return mTransport; }
