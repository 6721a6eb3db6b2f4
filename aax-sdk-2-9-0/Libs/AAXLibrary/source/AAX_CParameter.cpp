/*
 * Explicitly instantiates AAX_CParameter for float, emitting the template's members here.
 */
#include "AAX_CParameter.h"

template class AAX_CParameter<float>;
