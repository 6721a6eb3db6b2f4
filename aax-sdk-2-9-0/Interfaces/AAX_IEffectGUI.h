// The library's abstract editor object.
#pragma once

#include "AAX_IACFEffectGUI.h"

class AAX_IEffectGUI : public AAX_IACFEffectGUI_V2
{
};
