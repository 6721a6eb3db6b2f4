// The library's interface to direct access of an algorithm's private data.
#pragma once

#include "AAX.h"

class AAX_IPrivateDataAccess
{
public:
    virtual ~AAX_IPrivateDataAccess() = default;

    virtual AAX_Result ReadPortDirect (AAX_CFieldIndex inFieldIndex, uint32_t inOffset, uint32_t inSize, void* outBuffer) = 0;
    virtual AAX_Result WritePortDirect (AAX_CFieldIndex inFieldIndex, uint32_t inOffset, uint32_t inSize, const void* inBuffer) = 0;
};
