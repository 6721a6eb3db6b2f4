// Exceptions that carry a failed result inside the library.
#pragma once

#include <string>

#include "AAX.h"
#include "AAX_CheckedResult.h"

namespace AAX
{
    /** The name of a result code ("AAX_ERROR_NULL_OBJECT", "plug-in defined error", ...). */
    std::string ResultCodeName (AAX_Result code);
    /** "<name> (<decimal code>)". */
    std::string ResultErrorMessage (AAX_Result code);

    namespace Exception
    {
        /** Base of the library's exceptions: message, function and line texts, and their composition. */
        class Any
        {
        public:
            Any (std::string message, std::string function = {}, std::string line = {});
            Any (const Any&) = default;
            Any& operator= (const Any&) = default;
            virtual ~Any();

            /** Message, then " func:" and the function, then " line:" and the line (parts omitted when empty). */
            const std::string& ComposedText() const { return mComposedText; }
            const std::string& Message() const      { return mMessage; }
            const std::string& Function() const     { return mFunction; }
            const std::string& Line() const         { return mLine; }

        private:
            std::string mMessage;
            std::string mFunction;
            std::string mLine;
            std::string mComposedText;
        };

        /** A failed result code; its message is ResultErrorMessage of the code. */
        class ResultError : public Any
        {
        public:
            explicit ResultError (AAX_Result code);

            AAX_Result Result() const { return mResult; }

        private:
            AAX_Result mResult;
        };
    }
}
