// Direct access to an algorithm's private data, version 1.
#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

class AAX_IACFPrivateDataAccess : public IACFUnknown
{
public:
    virtual AAX_Result ReadPortDirect (AAX_CFieldIndex inFieldIndex, uint32_t inOffset, uint32_t inSize, void* outBuffer) = 0; // 3
    virtual AAX_Result WritePortDirect (AAX_CFieldIndex inFieldIndex, uint32_t inOffset, uint32_t inSize, const void* inBuffer) = 0; // 4
};
