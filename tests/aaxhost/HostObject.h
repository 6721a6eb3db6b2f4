// The host side of the component model: the host keeps every object it makes until it shuts
// down, so that it can check afterwards that the module gave back every reference it took.
#pragma once

#include "AcfRefCore.h"

namespace aaxhost
{
    /** Base of the host objects the host owns: each answers from a reference core of its own. */
    class HostObject
    {
    public:
        virtual ~HostObject() = default;
        AcfRefCore core;
    };
}
