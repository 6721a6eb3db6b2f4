// The parameters of one effect instance, in registration order and by identifier.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "AAX.h"

class AAX_IParameter;
class AAX_IAutomationDelegate;

class AAX_CParameterRegistry
{
public:
    AAX_CParameterRegistry();
    ~AAX_CParameterRegistry();

    /** Takes ownership unless the parameter is null or its identifier is already registered. */
    void AddParameter (AAX_IParameter* param);
    AAX_IParameter* FindParameter (AAX_CParamID identifier);
    const AAX_IParameter* FindParameter (AAX_CParamID identifier) const;
    /** JUCE's AAX wrapper looks parameters up under this name; same as FindParameter. */
    AAX_IParameter* GetParameterByID (AAX_CParamID identifier)             { return FindParameter (identifier); }
    const AAX_IParameter* GetParameterByID (AAX_CParamID identifier) const { return FindParameter (identifier); }
    int32_t IndexOf (AAX_CParamID identifier) const;
    AAX_IParameter* GetParameter (int32_t index) const;
    int32_t NumParameters() const;
    void RemoveAll();
    void SetAutomationDelegate (AAX_IAutomationDelegate* iAutomationDelegate);

private:
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    std::vector<AAX_IParameter*> mParameters;
    std::map<std::string, AAX_IParameter*> mParametersMap;
};
