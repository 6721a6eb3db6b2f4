// The library's abstract direct-data object (both host-facing versions).
#pragma once

#include "AAX_IACFEffectDirectData.h"

class AAX_IEffectDirectData : public AAX_IACFEffectDirectData_V2
{
};
