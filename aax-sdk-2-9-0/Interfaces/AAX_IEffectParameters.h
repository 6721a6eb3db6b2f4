// The library's abstract effect-parameters object (all four host-facing versions).
#pragma once

#include "AAX_IACFEffectParameters.h"

class AAX_IEffectParameters : public AAX_IACFEffectParameters_V4
{
};
