// Reference-counted base of every host-visible object of the library.
#pragma once

#include <atomic>

#include "IACFUnknown.h"

/** Number of live CACFUnknown objects in the module; 0 means the module may be unloaded. */
extern std::atomic<acfSInt32> gLiveObjectCount;

/** Component base: a reference count, the controlling interface and a private interface.
    Objects are never aggregated, so the controlling interface is always the private one. */
class CACFUnknown
{
public:
    CACFUnknown();
    CACFUnknown (const CACFUnknown&) = delete;
    CACFUnknown& operator= (const CACFUnknown&) = delete;
    virtual ~CACFUnknown();

    /** Returns 0; never called by the library. */
    virtual ACFRESULT ConstructHook();
    /** Called once when the count reaches 0, before the object deletes itself. */
    virtual void FinalReleaseHook();
    /** Deletes the object through its virtual destructor. */
    virtual void DeleteSelf();
    /** Answers the base identifier with the private interface; anything else 0x80000004. */
    virtual ACFRESULT InnerQueryInterface (const acfIID& iid, void** ppOut);
    virtual acfUInt32 InnerAddRef();
    virtual acfUInt32 InnerRelease();

    /** The interface through which the object's own interfaces forward their base operations. */
    IACFUnknown* GetOuterUnknown() const { return m_pUnkOuter; }
    IACFUnknown* GetPrivateUnknown()     { return &m_PrivateUnknown; }

private:
    class PrivateUnknown : public IACFUnknown
    {
    public:
        explicit PrivateUnknown (CACFUnknown& owner) : m_This (owner) {}
        virtual ~PrivateUnknown() = default;

        ACFRESULT QueryInterface (const acfIID& iid, void** ppOut) override { return m_This.InnerQueryInterface (iid, ppOut); }
        acfUInt32 AddRef() override  { return m_This.InnerAddRef(); }
        acfUInt32 Release() override { return m_This.InnerRelease(); }

    private:
        CACFUnknown& m_This;
    };

    std::atomic<acfSInt32> m_cRef { 0 };
    IACFUnknown* m_pUnkOuter;
    PrivateUnknown m_PrivateUnknown;
};

/** Defines the three base operations of a class's main interface by forwarding them to the
    controlling interface, so holders of either interface share one count. */
#define ACF_DECLARE_STANDARD_UNKNOWN()                                                              \
    ACFRESULT QueryInterface (const acfIID& iid, void** ppOut) override                             \
        { return GetOuterUnknown()->QueryInterface (iid, ppOut); }                                  \
    acfUInt32 AddRef() override  { return GetOuterUnknown()->AddRef(); }                            \
    acfUInt32 Release() override { return GetOuterUnknown()->Release(); }
