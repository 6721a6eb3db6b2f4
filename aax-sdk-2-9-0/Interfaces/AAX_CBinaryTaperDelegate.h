// Included by JUCE's AAX wrapper; this system uses only the linear taper.
#pragma once

#include "AAX_ITaperDelegate.h"
