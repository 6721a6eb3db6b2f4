/*
 * Turns result codes into exceptions: constructing from or assigning a code outside the accepted
 * set traces it and throws ResultError. The set starts with AAX_SUCCESS alone. After a throw from
 * an assignment, the holder reads as success and the rejected code remains in mLastError.
 */
#include "AAX_CheckedResult.h"

#include "AAX_Assert.h"
#include "AAX_Enums.h"
#include "AAX_Exception.h"

AAX_CheckedResult::AAX_CheckedResult (AAX_Result initial)
    : mCurResult (initial), mAcceptedResults { AAX_SUCCESS }
{
    Check();
}

AAX_CheckedResult& AAX_CheckedResult::operator= (AAX_Result result)
{
    mCurResult = result;
    Check();
    return *this;
}

void AAX_CheckedResult::Check()
{
    if (mAcceptedResults.count (mCurResult) != 0)
        return;

    const AAX::Exception::ResultError error (mCurResult);

    // Reset before throwing so a holder that is caught and reused starts clean.
    mLastError = mCurResult;
    mCurResult = AAX_SUCCESS;

    AAX_HostTrace (AAX_eTracePriorityHost_Normal, "AAX_CheckedResult - throwing %s", error.ComposedText().c_str());
    throw error;
}
