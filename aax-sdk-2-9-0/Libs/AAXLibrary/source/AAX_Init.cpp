/*
 * Builds the host's plug-in definition: the effects are described into a local collection, whose
 * host object is then queried for the definition interface. Failures inside the try block travel
 * as exceptions, and the handlers at the end turn them into a result code and a trace line, so no
 * exception caught there reaches the caller.
 */
#include "AAX_Init.h"

#include <exception>
#include <memory>

#include "AAX_Assert.h"
#include "AAX_CheckedResult.h"
#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_FrameworkHooks.h"
#include "AAX_VCollection.h"

/** Describes every effect of the module into the collection; defined by the plug-in framework. */
AAX_Result GetEffectDescriptions (AAX_ICollection* outCollection);

AAX_Result AAXRegisterPlugin (IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition)
{
    if (ppPluginDefinition == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    // Written before anything can fail, so a failed registration never leaves garbage behind.
    *ppPluginDefinition = nullptr;

    AAX_Result result = AAX_SUCCESS;

    try
    {
        AAX_VCollection collection (pUnkHost);

        // The description builds (and deletes) a temporary instance of the framework's processor.
        AAX_Result described = AAX_SUCCESS;
        // The work runs on this thread and finishes before the call returns, so capturing by
        // reference is sound and an exception thrown by the description reaches the handlers
        // below.
        AAX_FrameworkRunMessageThreadWork ([&] { described = GetEffectDescriptions (&collection); });
        // Throws for an error code, which skips the query below.
        AAX_CheckedResult checked (described);

        IACFUnknown* hostCollection = collection.GetIUnknown();

        if (hostCollection == nullptr
            || hostCollection->QueryInterface (IID_IACFPluginDefinition, reinterpret_cast<void**> (ppPluginDefinition)) != ACF_OK)
        {
            *ppPluginDefinition = nullptr;
            // Assigning an error throws as well; that is how this failure gets into the returned
            // result, which nothing else in the try block sets.
            checked = AAX_ERROR_NULL_OBJECT;
        }
    }
    catch (const AAX::Exception::ResultError& e)
    {
        // This handler comes before the general one because it alone can keep the specific error
        // code.
        result = e.Result();
        AAX_HostTrace (AAX_eTracePriorityHost_High, "AAXRegisterPlugin exception caught: %s", e.ComposedText().c_str());
    }
    catch (const AAX::Exception::Any& e)
    {
        result = AAX_ERROR_UNKNOWN_EXCEPTION;
        AAX_HostTrace (AAX_eTracePriorityHost_High, "AAXRegisterPlugin exception caught: %s", e.ComposedText().c_str());
    }
    catch (const std::exception& e)
    {
        result = AAX_ERROR_UNKNOWN_EXCEPTION;
        AAX_HostTrace (AAX_eTracePriorityHost_High, "AAXRegisterPlugin exception caught: %s", e.what());
    }
    catch (...)
    {
        result = AAX_ERROR_UNKNOWN_EXCEPTION;
        AAX_HostTrace (AAX_eTracePriorityHost_High, "AAXRegisterPlugin exception caught: unknown");
    }

    return result;
}
