// Host-facing interface of an effect's editor, versions 1 and 2.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "AAX_IString.h"
#include "IACFUnknown.h"

// Lets the host run an effect's editor: Initialize supplies the controller, SetViewContainer the
// place for the view, and later calls bring drawing, timer ticks, parameter changes and highlights
// until Uninitialize. The plug-in implements it and the host calls by position, 3 to 12 in
// declaration order.
class AAX_IACFEffectGUI : public IACFUnknown
{
public:
    virtual AAX_Result Initialize (IACFUnknown* iController) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize) = 0;
    virtual AAX_Result SetViewContainer (IACFUnknown* iViewContainer) = 0;
    virtual AAX_Result GetViewSize (AAX_Point* oViewSize) const = 0;
    virtual AAX_Result Draw (AAX_Rect* iDrawRect) = 0;
    virtual AAX_Result TimerWakeup() = 0;
    virtual AAX_Result ParameterUpdated (AAX_CParamID inParamID) = 0;
    virtual AAX_Result GetCustomLabel (AAX_EPlugInStrings iSelector, AAX_IString* oString) const = 0;
    virtual AAX_Result SetControlHighlightInfo (AAX_CParamID iParameterID, AAX_CBoolean iIsHighlighted, AAX_EHighlightColor iColor) = 0;
};

// Adds position 13; an editor offering only version 1 stays valid, as the host queries for this
// one.
class AAX_IACFEffectGUI_V2 : public AAX_IACFEffectGUI
{
public:
    virtual AAX_Result CanPerformOperation (int32_t inOperation) const = 0;
};
