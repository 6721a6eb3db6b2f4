// The parameters of one effect instance, in registration order and by identifier.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "AAX.h"

class AAX_IParameter;
class AAX_IAutomationDelegate;

/** Filled while the effect initialises and emptied when it uninitialises; lookups from other
    threads in between read it unchanged, so it takes no lock. */
class AAX_CParameterRegistry
{
public:
    AAX_CParameterRegistry() = default;
    /** Deletes every parameter. */
    ~AAX_CParameterRegistry();
    AAX_CParameterRegistry (const AAX_CParameterRegistry&) = delete;
    AAX_CParameterRegistry& operator= (const AAX_CParameterRegistry&) = delete;

    /** Takes ownership and hands the parameter the registry's automation delegate, unless the
        parameter is null or its identifier is already registered (it then stays the caller's). */
    void AddParameter (AAX_IParameter* param);
    /** The parameter with this identifier, or null (also for a null identifier). */
    AAX_IParameter* FindParameter (AAX_CParamID identifier);
    const AAX_IParameter* FindParameter (AAX_CParamID identifier) const;
    /** JUCE's AAX wrapper looks parameters up under this name; same as FindParameter. */
    AAX_IParameter* GetParameterByID (AAX_CParamID identifier)             { return FindParameter (identifier); }
    const AAX_IParameter* GetParameterByID (AAX_CParamID identifier) const { return FindParameter (identifier); }
    /** The first list position whose identifier equals the text, or -1. */
    int32_t IndexOf (AAX_CParamID identifier) const;
    /** The parameter at a list position, or null outside the list. */
    AAX_IParameter* GetParameter (int32_t index) const;
    int32_t NumParameters() const;
    /** Deletes every parameter in registration order and empties the registry. */
    void RemoveAll();
    /** The delegate handed to parameters added from now on. */
    void SetAutomationDelegate (AAX_IAutomationDelegate* iAutomationDelegate);

private:
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    std::vector<AAX_IParameter*> mParameters;
    std::map<std::string, AAX_IParameter*> mParametersMap;
};
