// A result holder that throws when a result it does not accept is assigned.
#pragma once

#include <set>

#include "AAX.h"
#include "AAX_Errors.h"

/** Accepts only AAX_SUCCESS; any other result is traced and thrown as AAX::Exception::ResultError. */
class AAX_CheckedResult
{
public:
    AAX_CheckedResult (AAX_Result initial = AAX_SUCCESS);

    AAX_CheckedResult& operator= (AAX_Result result);

    AAX_Result Get() const          { return mCurResult; }
    AAX_Result LastError() const    { return mLastError; }
    operator AAX_Result() const     { return mCurResult; }

private:
    void Check();

    AAX_Result mCurResult;
    AAX_Result mLastError = AAX_SUCCESS;
    std::set<AAX_Result> mAcceptedResults;
};
