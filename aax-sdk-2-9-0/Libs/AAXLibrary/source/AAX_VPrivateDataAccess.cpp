/*
 * Lets a plug-in read and write its algorithm's private data fields through the host. The one
 * interface is queried at construction, and both calls answer AAX_ERROR_NULL_OBJECT without it.
 */
#include "AAX_VPrivateDataAccess.h"

#include "AAX_Errors.h"
#include "AAX_VUtils.h"

AAX_VPrivateDataAccess::AAX_VPrivateDataAccess (IACFUnknown* pUnknown)
{
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXPrivateDataAccessV1, mIPrivateDataAccess);
}

AAX_VPrivateDataAccess::~AAX_VPrivateDataAccess()
{
    // The query added a reference; give it back (the host still owns the access object).
    AAX_VUtils::ReleaseVersion (mIPrivateDataAccess);
}

// Field index, offset and size are not checked here, so the caller's buffer must hold at least
// inSize bytes.
AAX_Result AAX_VPrivateDataAccess::ReadPortDirect (AAX_CFieldIndex inFieldIndex, uint32_t inOffset, uint32_t inSize, void* outBuffer)
{ AAX_V_FORWARD (mIPrivateDataAccess, AAX_ERROR_NULL_OBJECT, ReadPortDirect (inFieldIndex, inOffset, inSize, outBuffer)); }
AAX_Result AAX_VPrivateDataAccess::WritePortDirect (AAX_CFieldIndex inFieldIndex, uint32_t inOffset, uint32_t inSize, const void* inBuffer)
{ AAX_V_FORWARD (mIPrivateDataAccess, AAX_ERROR_NULL_OBJECT, WritePortDirect (inFieldIndex, inOffset, inSize, inBuffer)); }
