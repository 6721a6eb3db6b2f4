// Plug-in registration: the routine behind ACFRegisterPlugin. It calls
// AAX_Result GetEffectDescriptions (AAX_ICollection*), which the plug-in framework defines
// (JUCE's AAX wrapper declares it itself, so it is declared only where it is called).
#pragma once

#include "AAX.h"
#include "IACFDefinition.h"

/** Builds a collection on the host, runs the description and hands the plug-in definition
    to the host. Never throws: failures are traced and returned as result codes. */
AAX_Result AAXRegisterPlugin (IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition);
