/*
 * Implements the reference counting and base interface lookup of ACF objects, plus a module-wide
 * count of live ones. ACFCanUnloadNow reports that count, so an object that is never released
 * keeps it above zero.
 */
#include "CACFUnknown.h"

#include "AAX_Errors.h"

std::atomic<acfSInt32> gLiveObjectCount { 0 };

CACFUnknown::CACFUnknown()
    : m_pUnkOuter (nullptr), m_PrivateUnknown (*this)
{
    // Without an outer object, the object's own private unknown takes that role, so m_pUnkOuter is
    // not null.
    m_pUnkOuter = &m_PrivateUnknown;
    gLiveObjectCount.fetch_add (1);
}

CACFUnknown::~CACFUnknown()
{
    gLiveObjectCount.fetch_sub (1);
}

ACFRESULT CACFUnknown::ConstructHook() { return ACF_OK; }
void CACFUnknown::FinalReleaseHook() {}
void CACFUnknown::DeleteSelf() { delete this; }

ACFRESULT CACFUnknown::InnerQueryInterface (const acfIID& iid, void** ppOut)
{
    // A host that passes no out pointer gets an error, not a crash.
    if (ppOut == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    *ppOut = nullptr;

    if (iid == IID_IACFUnknown)
    {
        *ppOut = &m_PrivateUnknown;
        // The caller receives a counted reference and must release it.
        m_PrivateUnknown.AddRef();
        return ACF_OK;
    }

    return ACF_E_NOINTERFACE;
}

acfUInt32 CACFUnknown::InnerAddRef()
{
    // fetch_add returns the value before the addition, hence the + 1.
    return static_cast<acfUInt32> (m_cRef.fetch_add (1) + 1);
}

acfUInt32 CACFUnknown::InnerRelease()
{
    // The count is kept in a local because DeleteSelf may destroy the object, after which m_cRef
    // must not be read. Only the release that takes it from 1 to 0 runs the hook, which still sees
    // a whole object.
    const acfSInt32 count = m_cRef.fetch_sub (1) - 1;

    if (count == 0)
    {
        FinalReleaseHook();
        DeleteSelf();
    }

    return static_cast<acfUInt32> (count);
}
