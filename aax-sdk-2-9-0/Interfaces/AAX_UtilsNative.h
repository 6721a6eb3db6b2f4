// Native-platform helpers; included by JUCE's AAX wrapper, which needs nothing from it here.
#pragma once

#include "AAX.h"
