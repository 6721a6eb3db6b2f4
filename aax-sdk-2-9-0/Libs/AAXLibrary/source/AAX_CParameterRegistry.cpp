/*
 * Keeps a plug-in's parameters in two views of the same set: a vector that gives each one an index
 * in insertion order, and a map that finds it by identifier. The registry owns what it accepts and
 * deletes it in RemoveAll.
 */
#include "AAX_CParameterRegistry.h"

#include <cstring>

#include "AAX_IParameter.h"

AAX_CParameterRegistry::~AAX_CParameterRegistry()
{
    RemoveAll();
}

// A null parameter, a null identifier or an identifier already present is ignored, and ownership
// then stays with the caller.
void AAX_CParameterRegistry::AddParameter (AAX_IParameter* param)
{
    if (param == nullptr || param->Identifier() == nullptr)
        return;

    // emplace leaves the existing entry alone on a duplicate, so vector and map stay in step.
    if (! mParametersMap.emplace (param->Identifier(), param).second)
        return;

    param->SetAutomationDelegate (mAutomationDelegate);
    mParameters.push_back (param);
}

AAX_IParameter* AAX_CParameterRegistry::FindParameter (AAX_CParamID identifier)
{
    if (identifier == nullptr)
        return nullptr;

    const auto found = mParametersMap.find (identifier);
    return found != mParametersMap.end() ? found->second : nullptr;
}

const AAX_IParameter* AAX_CParameterRegistry::FindParameter (AAX_CParamID identifier) const
{
    return const_cast<AAX_CParameterRegistry*> (this)->FindParameter (identifier);
}

int32_t AAX_CParameterRegistry::IndexOf (AAX_CParamID identifier) const
{
    if (identifier == nullptr)
        return -1;

    for (size_t i = 0; i < mParameters.size(); ++i)
        if (std::strcmp (mParameters[i]->Identifier(), identifier) == 0)
            return static_cast<int32_t> (i);

    return -1;
}

AAX_IParameter* AAX_CParameterRegistry::GetParameter (int32_t index) const
{
    if (index < 0 || index >= NumParameters())
        return nullptr;

    return mParameters[static_cast<size_t> (index)];
}

int32_t AAX_CParameterRegistry::NumParameters() const
{
    return static_cast<int32_t> (mParameters.size());
}

void AAX_CParameterRegistry::RemoveAll()
{
    for (auto* param : mParameters)
        delete param;

    mParameters.clear();
    mParametersMap.clear();
}

// Affects later additions only, because AddParameter hands the delegate on; set it before adding
// parameters.
void AAX_CParameterRegistry::SetAutomationDelegate (AAX_IAutomationDelegate* iAutomationDelegate)
{
    mAutomationDelegate = iAutomationDelegate;
}
