/*
 * Looks interfaces up by id in a list of pairs; the first match wins.
 */
#include "AcfRefCore.h"

ACFRESULT AcfRefCore::Query (const acfIID& iid, void** out)
{
    if (out == nullptr)
        return ACF_E_POINTER;

    for (auto& [id, itf] : exposed)
    {
        if (id == iid)
        {
            *out = itf;
            // One count serves every interface of the object, whichever was asked for.
            ++refs;
            return ACF_OK;
        }
    }

    *out = nullptr;
    return ACF_E_NOINTERFACE;
}

bool AcfRefCore::Hands (const void* itf) const
{
    for (const auto& entry : exposed)
        if (entry.second == itf)
            return true;

    return false;
}
