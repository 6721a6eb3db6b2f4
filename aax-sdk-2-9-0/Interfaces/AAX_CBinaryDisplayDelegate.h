// Included by JUCE's AAX wrapper; this system uses only the number display.
#pragma once

#include "AAX_IDisplayDelegate.h"
