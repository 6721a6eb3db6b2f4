/*
 * Exercises the reference counting and interface lookup of CACFUnknown through a small component
 * that counts its own final releases and deletions. Each test allocates the component with new,
 * takes the first reference by hand, because the count starts at zero, and lets the last Release
 * delete it. The two counters live in the test body and the component holds them by reference, so
 * they can still be read once the object is gone. The component answers for one interface of its
 * own and leaves all other identifiers to the base class.
 */
#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "CACFUnknown.h"

namespace
{
    // {11111111-2222-3333-4444-555555555555}
    DEFINE_ACFUID (acfIID, IID_TestMain, 0x11111111, 0x2222, 0x3333, 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55)

    class ITestMain : public IACFUnknown
    {
    public:
        virtual int Answer() = 0;
    };

    /** A host-visible object shaped like the library's: main interface first, then the base. */
    class TestComponent : public ITestMain, public CACFUnknown
    {
    public:
        ACF_DECLARE_STANDARD_UNKNOWN()

        TestComponent (int& finalReleases, int& deletions) : mFinalReleases (finalReleases), mDeletions (deletions) {}
        ~TestComponent() override { ++mDeletions; }

        // Hands out the main interface with a reference already added, so the caller owes one
        // Release. A null out pointer skips this branch as well, which leaves both that error and
        // unknown identifiers to the base class.
        ACFRESULT InnerQueryInterface (const acfIID& iid, void** out) override
        {
            if (out != nullptr && iid == IID_TestMain)
            {
                *out = static_cast<ITestMain*> (this);
                static_cast<ITestMain*> (this)->AddRef();
                return ACF_OK;
            }

            return CACFUnknown::InnerQueryInterface (iid, out);
        }

        void FinalReleaseHook() override { ++mFinalReleases; }
        int Answer() override { return 42; }

    private:
        int& mFinalReleases;
        int& mDeletions;
    };

    TEST (CACFUnknown, CountsLiveObjectsAndStartsAtZeroReferences)
    {
        // The live-object counter is global, so the test compares with its value at the start
        // instead of with zero.
        const auto before = gLiveObjectCount.load();
        int finals = 0, deletions = 0;

        auto* component = new TestComponent (finals, deletions);
        EXPECT_EQ (gLiveObjectCount.load(), before + 1);
        EXPECT_EQ (component->ConstructHook(), 0);

        EXPECT_EQ (component->AddRef(), 1u);
        EXPECT_EQ (component->Release(), 0u);
        EXPECT_EQ (finals, 1);
        EXPECT_EQ (deletions, 1);
        EXPECT_EQ (gLiveObjectCount.load(), before);
    }

    TEST (CACFUnknown, MainAndPrivateInterfacesShareOneCount)
    {
        int finals = 0, deletions = 0;
        auto* component = new TestComponent (finals, deletions);
        ITestMain* main = component;
        main->AddRef();

        void* base = nullptr;
        ASSERT_EQ (main->QueryInterface (IID_IACFUnknown, &base), ACF_OK);
        // The base identifier yields the private interface, not the main one.
        EXPECT_EQ (base, component->GetPrivateUnknown());
        EXPECT_NE (base, static_cast<void*> (static_cast<IACFUnknown*> (main)));

        void* again = nullptr;
        ASSERT_EQ (static_cast<IACFUnknown*> (base)->QueryInterface (IID_TestMain, &again), ACF_OK);
        EXPECT_EQ (again, static_cast<void*> (main));
        // Drops the reference that the query for IID_TestMain added, which takes the shared count
        // from 3 to 2; the object is therefore still alive for the call to Answer.
        static_cast<ITestMain*> (again)->Release();
        EXPECT_EQ (static_cast<ITestMain*> (again)->Answer(), 42);

        // One reference from the first AddRef, one from the base query.
        EXPECT_EQ (static_cast<IACFUnknown*> (base)->Release(), 1u);
        EXPECT_EQ (deletions, 0);
        EXPECT_EQ (main->Release(), 0u);
        EXPECT_EQ (finals, 1);
        EXPECT_EQ (deletions, 1);
    }

    TEST (CACFUnknown, UnknownIdentifierAndNullOutPointer)
    {
        int finals = 0, deletions = 0;
        auto* component = new TestComponent (finals, deletions);
        component->AddRef();

        // {00000000-0000-0000-C000-000000000047}: one byte off the base identifier.
        const acfIID almostBase { 0, 0, 0, { 0xC0, 0, 0, 0, 0, 0, 0, 0x47 } };
        // The non-null start value proves that the failed query itself clears the pointer.
        void* out = reinterpret_cast<void*> (0x1);
        EXPECT_EQ (component->QueryInterface (almostBase, &out), static_cast<ACFRESULT> (0x80000004));
        EXPECT_EQ (out, nullptr);

        // A host that passes no out pointer gets an error instead of a crash.
        EXPECT_EQ (component->QueryInterface (IID_IACFUnknown, nullptr), AAX_ERROR_NULL_OBJECT);

        // A result of zero shows that neither failed query added a reference.
        EXPECT_EQ (component->Release(), 0u);
        EXPECT_EQ (deletions, 1);
    }
}
