// Versioned wrapper of direct access to an algorithm's private data (the host owns the access object).
#pragma once

#include "AAX_IACFPrivateDataAccess.h"
#include "AAX_IPrivateDataAccess.h"

class AAX_VPrivateDataAccess : public AAX_IPrivateDataAccess
{
public:
    explicit AAX_VPrivateDataAccess (IACFUnknown* pUnknown);
    ~AAX_VPrivateDataAccess() override;

    AAX_Result ReadPortDirect (AAX_CFieldIndex inFieldIndex, uint32_t inOffset, uint32_t inSize, void* outBuffer) override;
    AAX_Result WritePortDirect (AAX_CFieldIndex inFieldIndex, uint32_t inOffset, uint32_t inSize, const void* inBuffer) override;

private:
    AAX_IACFPrivateDataAccess* mIPrivateDataAccess = nullptr;
};
