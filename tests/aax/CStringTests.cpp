/*
 * Pins down how AAX_CString treats null, embedded NULs, lengths, copies, prefixes, numbers and
 * erasure. Casts to AAX_IString make overload resolution pick the interface's assignment
 * operators, or the constructor that takes the interface, in place of the versions for the
 * concrete class.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AAX_CString.h"

namespace
{
    TEST (CString, NullTextIsTheEmptyTextEverywhere)
    {
        AAX_CString fromNull (static_cast<const char*> (nullptr));
        EXPECT_STREQ (fromNull.Get(), "");

        AAX_CString s ("abc");
        s.Set (nullptr);
        EXPECT_EQ (s.Length(), 0u);

        s = "abc";
        static_cast<AAX_IString&> (s) = static_cast<const char*> (nullptr);
        EXPECT_STREQ (s.Get(), "");
        EXPECT_FALSE (s != static_cast<const char*> (nullptr));
    }

    TEST (CString, LengthMaxLengthAndCopies)
    {
        const AAX_CString abc ("abc");
        EXPECT_EQ (abc.Length(), 3u);
        // 4294967294 is 2^32 - 2, one below the largest 32-bit unsigned value.
        EXPECT_EQ (abc.MaxLength(), 4294967294u);
        EXPECT_EQ (abc[1], 'b');

        const AAX_CString fromInterface (static_cast<const AAX_IString&> (abc));
        EXPECT_TRUE (fromInterface == abc);

        // Both assignment operators must survive self-assignment: one that cleared the target
        // before reading the source would lose the text.
        AAX_CString self ("keep");
        self = self;
        static_cast<AAX_IString&> (self) = static_cast<const AAX_IString&> (self);
        EXPECT_STREQ (self.Get(), "keep");

        AAX_CString other;
        static_cast<AAX_IString&> (other) = static_cast<const AAX_IString&> (abc);
        EXPECT_STREQ (other.Get(), "abc");

        other.Clear();
        EXPECT_EQ (other.Length(), 0u);
    }

    TEST (CString, ComparesBytesUpToTheFirstNul)
    {
        EXPECT_TRUE (AAX_CString ("abc") == AAX_CString ("abc"));
        EXPECT_TRUE (AAX_CString ("abc") != AAX_CString ("abd"));
        EXPECT_TRUE (AAX_CString ("abc") != "ab");
        EXPECT_FALSE (AAX_CString ("abc") != "abc");

        // Text after an embedded NUL is not part of the comparison.
        AAX_CString embedded (std::string ("ab\0x", 4));
        EXPECT_TRUE (embedded == AAX_CString ("ab"));
    }

    TEST (CString, CopyPrefixSetsTheTargetThroughItsInterface)
    {
        struct Case { uint32_t count; const char* expected; };
        // A count of 10 is more than the three characters there are, so it gives the whole text; a
        // count of 0 must still replace "old" with the empty text.
        const Case cases[] = { { 2, "ab" }, { 0, "" }, { 3, "abc" }, { 10, "abc" } };

        for (const auto& c : cases)
        {
            AAX_CString target ("old");
            AAX_CString ("abc").CopyPrefix (c.count, target);
            EXPECT_STREQ (target.Get(), c.expected) << c.count;
        }
    }

    TEST (CString, AppendNumberIsFixedWithThreeDecimals)
    {
        struct Case { double value; const char* text; };
        // The large value must not switch to exponent form. 0.0005 rounds up to 0.001, since the
        // nearest double lies slightly above the half-way point.
        const Case cases[] = { { 0.5, "0.500" }, { -1.25, "-1.250" }, { 12.0, "12.000" }, { 1234567.0, "1234567.000" }, { 0.0005, "0.001" } };

        for (const auto& c : cases)
        {
            AAX_CString s;
            s.AppendNumber (c.value);
            EXPECT_STREQ (s.Get(), c.text) << c.value;
        }

        AAX_CString appended ("x=");
        appended.AppendNumber (2.0);
        EXPECT_STREQ (appended.Get(), "x=2.000");
    }

    TEST (CString, EraseRemovesAtMostWhatIsThere)
    {
        AAX_CString s ("abcdef");
        s.Erase (1, 2);
        EXPECT_STREQ (s.Get(), "adef");
        // Only "ef" is left from position 2 on, so the count of 100 is cut to 2. The start
        // position is not cut in this way: 3 lies past the remaining length of 2 and throws.
        s.Erase (2, 100);
        EXPECT_STREQ (s.Get(), "ad");
        EXPECT_THROW (s.Erase (3, 1), std::out_of_range);
    }

    TEST (CString, ParseNumberReadsALeadingNumber)
    {
        double value = -1.0;
        // Leading spaces are skipped and the text behind the number is ignored.
        EXPECT_TRUE (AAX_CString ("  0.25 dB").ParseNumber (value));
        EXPECT_DOUBLE_EQ (value, 0.25);

        EXPECT_FALSE (AAX_CString ("dB").ParseNumber (value));
        // A failed parse overwrites the 0.25 from before with zero, so callers cannot keep a
        // default in the variable.
        EXPECT_DOUBLE_EQ (value, 0.0);
    }
}
