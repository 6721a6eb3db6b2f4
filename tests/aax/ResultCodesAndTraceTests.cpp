/*
 * Pins down how result codes become text, how that text travels in exceptions and how it reaches
 * the host's trace and assert calls. A failed AAX_CheckedResult joins these pieces: it builds the
 * message from the code, sends it to the trace and then throws a ResultError carrying the same
 * code. Tests that look at host traffic create a ScopedHostServices first and read its recorded
 * traces and asserts. The global gHostServices is shared state, and the test without host services
 * needs it to be null.
 */
#include <gtest/gtest.h>

#include <string>

#include "AAX_Assert.h"
#include "AAX_CheckedResult.h"
#include "AAX_Exception.h"
#include "FakeHost.h"

namespace
{
    struct NameCase { AAX_Result code; const char* name; };

    TEST (ResultCodeName, NamesTheLibraryCodesAndRanges)
    {
        // The plug-in range runs from -21000 to -20600 with both ends included, so -21001 and
        // -20599 probe just outside it. -20047 lies just past the last library code, and -20051,
        // which AAX_HostTrace returns when formatting fails, has no name either.
        const NameCase cases[] = {
            { 0,      "AAX_SUCCESS" },
            { -20001, "AAX_ERROR_INVALID_PARAMETER_ID" },
            { -20004, "AAX_ERROR_NULL_OBJECT" },
            { -20009, "AAX_ERROR_UNIMPLEMENTED" },
            { -20022, "AAX_RESULT_PACKET_STREAM_NOT_EMPTY" },
            { -20023, "AAX_RESULT_ADD_FIELD_UNSUPPORTED_FIELD_TYPE" },
            { -20028, "AAX_RESULT_NEW_PACKET_POSTED" },
            { -20046, "AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW" },
            { -21000, "plug-in defined error" },
            { -20800, "plug-in defined error" },
            { -20600, "plug-in defined error" },
            { -21001, "<unknown error code>" },
            { -20599, "<unknown error code>" },
            { -20047, "<unknown error code>" },
            { -20051, "<unknown error code>" },
            { -333,   "<unknown error code>" },
            { 1,      "<unknown error code>" },
        };

        for (const auto& c : cases)
            EXPECT_EQ (AAX::ResultCodeName (c.code), c.name) << "code " << c.code;
    }

    TEST (ResultCodeName, EveryLibraryErrorHasItsOwnName)
    {
        for (AAX_Result code = -20046; code <= -20001; ++code)
        {
            const auto name = AAX::ResultCodeName (code);
            // rfind with position 0 can only match at the start, so this tests a prefix without
            // searching the whole name.
            EXPECT_TRUE (name.rfind ("AAX_ERROR_", 0) == 0 || name.rfind ("AAX_RESULT_", 0) == 0) << code << " -> " << name;

            // Comparing only with the codes after this one covers each pair once.
            for (AAX_Result other = code + 1; other <= -20001; ++other)
                EXPECT_NE (name, AAX::ResultCodeName (other)) << code << " and " << other;
        }
    }

    TEST (ResultErrorMessage, IsNameThenDecimalCodeInParentheses)
    {
        EXPECT_EQ (AAX::ResultErrorMessage (-20009), "AAX_ERROR_UNIMPLEMENTED (-20009)");
        EXPECT_EQ (AAX::ResultErrorMessage (0), "AAX_SUCCESS (0)");
        EXPECT_EQ (AAX::ResultErrorMessage (-20700), "plug-in defined error (-20700)");
    }

    TEST (ExceptionAny, ComposesMessageFunctionAndLine)
    {
        struct Case { const char* function; const char* line; const char* composed; };
        // An empty function or line drops its label as well, and the remaining parts stay
        // separated by one space.
        const Case cases[] = {
            { "",  "",   "boom" },
            { "",  "12", "boom line:12" },
            { "f", "",   "boom func:f" },
            { "f", "12", "boom func:f line:12" },
        };

        for (const auto& c : cases)
        {
            const AAX::Exception::Any error ("boom", c.function, c.line);
            EXPECT_EQ (error.ComposedText(), c.composed);

            // The copy has to carry the composed text, not only the three parts it was built from.
            const AAX::Exception::Any copy (error);
            EXPECT_EQ (copy.ComposedText(), c.composed);
        }
    }

    TEST (ResultError, CarriesCodeAndComposedMessage)
    {
        const AAX::Exception::ResultError error (-20004);
        EXPECT_EQ (error.Result(), -20004);
        EXPECT_EQ (error.ComposedText(), "AAX_ERROR_NULL_OBJECT (-20004)");
    }

    TEST (CheckedResult, AcceptsSuccessSilently)
    {
        fake::ScopedHostServices scoped;
        AAX_CheckedResult checked (AAX_SUCCESS);
        checked = AAX_SUCCESS;
        EXPECT_EQ (checked.Get(), AAX_SUCCESS);
        EXPECT_TRUE (scoped.services.traces.empty());
    }

    TEST (CheckedResult, TracesThenThrowsAndResetsItself)
    {
        fake::ScopedHostServices scoped;
        AAX_CheckedResult checked;

        try
        {
            checked = AAX_ERROR_NULL_OBJECT;
            // Reached only if the assignment does not throw. Without it, a missing exception would
            // skip the catch block and go unnoticed there.
            FAIL() << "no exception";
        }
        catch (const AAX::Exception::ResultError& e)
        {
            EXPECT_EQ (e.Result(), AAX_ERROR_NULL_OBJECT);
        }

        // The object returns to success before the exception leaves it, so it can be used again,
        // and the failed code stays available through LastError.
        EXPECT_EQ (checked.Get(), AAX_SUCCESS);
        EXPECT_EQ (checked.LastError(), AAX_ERROR_NULL_OBJECT);
        ASSERT_EQ (scoped.services.traces.size(), 1u);
        EXPECT_EQ (scoped.services.traces[0].first, 0x04000000);
        EXPECT_EQ (scoped.services.traces[0].second, "AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)");

        // Constructing from an error code throws just as assigning one does.
        EXPECT_THROW (AAX_CheckedResult { -20009 }, AAX::Exception::ResultError);
    }

    TEST (HostTrace, WithoutHostServicesReturnsZeroAndSendsNothing)
    {
        // A services object left over from another test would make the zeros below meaningless, so
        // the test stops here if one is set.
        ASSERT_EQ (gHostServices, nullptr);
        EXPECT_EQ (AAX_HostTrace (0x08000000, "%s", "ignored"), 0);
        EXPECT_EQ (AAX_HostAssert ("file.cpp", 1, "x"), 0);
    }

    TEST (HostTrace, FormatsAndPassesPriorityAndHostResult)
    {
        fake::ScopedHostServices scoped;
        // 7 differs from the 0 returned without host services, so it can only have come from the
        // host.
        scoped.services.traceResult = 7;

        EXPECT_EQ (AAX_HostTrace (0x10000000, "%s=%d", "steps", 128), 7);
        ASSERT_EQ (scoped.services.traces.size(), 1u);
        EXPECT_EQ (scoped.services.traces[0].first, 0x10000000);
        EXPECT_EQ (scoped.services.traces[0].second, "steps=128");
    }

    TEST (HostTrace, CutsLongTextTo511Characters)
    {
        fake::ScopedHostServices scoped;
        // 511 characters plus the terminating zero fill 512 bytes. A text of 600 is cut to that
        // length, and one of exactly 511 below passes whole.
        const std::string longText (600, 'x');

        AAX_HostTrace (0x08000000, "%s", longText.c_str());
        ASSERT_EQ (scoped.services.traces.size(), 1u);
        EXPECT_EQ (scoped.services.traces[0].second, std::string (511, 'x'));

        AAX_HostTrace (0x08000000, "%s", std::string (511, 'y').c_str());
        EXPECT_EQ (scoped.services.traces[1].second, std::string (511, 'y'));
    }

    TEST (HostTrace, FormatErrorReturnsMinus20051AndSendsNothing)
    {
        fake::ScopedHostServices scoped;

        // A wide-character argument that cannot be converted makes printf formatting fail.
        const wchar_t unconvertible[] = { static_cast<wchar_t> (0xD800), 0 };
        // 0xD800 is half of a surrogate pair and no character by itself. The formatter then
        // reports failure instead of a length, and the code is returned without calling the host.
        EXPECT_EQ (AAX_HostTrace (0x08000000, "%ls", unconvertible), -20051);
        EXPECT_TRUE (scoped.services.traces.empty());
    }

    // File, line and condition must arrive unchanged, and the flag value 1 is supplied by
    // AAX_HostAssert because its callers pass none.
    TEST (HostAssert, ReportsToTheThirdVersionWithFlagOne)
    {
        fake::ScopedHostServices scoped;

        EXPECT_EQ (AAX_HostAssert ("src/a.cpp", 42, "0 < numSteps"), 0);
        ASSERT_EQ (scoped.services.asserts.size(), 1u);
        EXPECT_EQ (scoped.services.asserts[0].file, "src/a.cpp");
        EXPECT_EQ (scoped.services.asserts[0].line, 42);
        EXPECT_EQ (scoped.services.asserts[0].condition, "0 < numSteps");
        EXPECT_EQ (scoped.services.asserts[0].flags, 1);
    }
}
