// Base of an effect's editor: host controller, transport, effect parameters and view container.
#pragma once

#include "AAX_IController.h"
#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "AAX_ITransport.h"
#include "AAX_IViewContainer.h"
#include "CACFUnknown.h"

class AAX_IACFEffectParameters;
class AAX_VController;
class AAX_VTransport;
class AAX_VViewContainer;

/** The host initialises a GUI object with the instance's host object, sets its window as the view
    container, clears it, uninitialises and releases the object. The derived class builds its
    view in CreateViewContents, attaches it in CreateViewContainer and removes it in
    DeleteViewContainer; the base runs that view work through AAX_FrameworkRunMessageThreadWork. */
class AAX_CEffectGUI : public AAX_IEffectGUI,
                       public CACFUnknown
{
public:
    ACF_DECLARE_STANDARD_UNKNOWN()

    AAX_CEffectGUI();
    /** Releases and deletes what is still held; a view container still set is dropped without
        DeleteViewContainer (the derived part is gone by then). */
    ~AAX_CEffectGUI() override;
    AAX_CEffectGUI (const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator= (const AAX_CEffectGUI&) = delete;

    /** Answers the two GUI identifiers with the main interface, then as CACFUnknown. */
    ACFRESULT InnerQueryInterface (const acfIID& riid, void** ppvObjOut) override;
    /** Deletes the object as message-thread work: the derived destructor removes its view. */
    void DeleteSelf() override;

    AAX_Result Initialize (IACFUnknown* iController) override;
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize) override;
    AAX_Result SetViewContainer (IACFUnknown* iViewContainer) override;
    AAX_Result GetViewSize (AAX_Point* oViewSize) const override;
    AAX_Result Draw (AAX_Rect* iDrawRect) override;
    AAX_Result TimerWakeup() override;
    AAX_Result ParameterUpdated (AAX_CParamID inParamID) override;
    AAX_Result GetCustomLabel (AAX_EPlugInStrings iSelector, AAX_IString* oString) const override;
    AAX_Result SetControlHighlightInfo (AAX_CParamID iParameterID, AAX_CBoolean iIsHighlighted, AAX_EHighlightColor iColor) override;
    AAX_Result CanPerformOperation (int32_t inOperation) const override;

    /** Builds the editor component. */
    virtual void CreateViewContents() = 0;
    /** Attaches the editor to the host window. */
    virtual void CreateViewContainer() = 0;
    /** Detaches and deletes the editor. */
    virtual void DeleteViewContainer() = 0;
    /** Reports every parameter once through ParameterUpdated. */
    virtual AAX_Result UpdateAllParameters();

    /** The instance's effect parameters when they are this library's object, else null. */
    AAX_IEffectParameters* GetEffectParameters();
    const AAX_IEffectParameters* GetEffectParameters() const;
    /** The host window, or null while none is set. */
    AAX_IViewContainer* GetViewContainer();
    const AAX_IViewContainer* GetViewContainer() const;
    AAX_EViewContainer_Type GetViewContainerType();
    void* GetViewContainerPtr();
    AAX_IController* GetController();
    const AAX_IController* GetController() const;
    AAX_ITransport* Transport();
    const AAX_ITransport* Transport() const;

private:
    void DropViewContainer();
    void ReleaseHostConnections();

    AAX_VController* mController = nullptr;
    AAX_IACFEffectParameters* mEffectParameters = nullptr;
    AAX_VViewContainer* mViewContainer = nullptr;
    AAX_VTransport* mTransport = nullptr;
};
