// A stand-in AAX host for the tests: reference-counted objects that answer queries for a
// chosen set of interface versions, a component factory, host services that record traces and
// assertion reports, and a collection that records what registration tells it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AAX_Errors.h"
#include "AAX_IACFCollection.h"
#include "AAX_IACFDescriptionHost.h"
#include "AAX_IACFFeatureInfo.h"
#include "AAX_IACFHostServices.h"
#include "AAX_UIDs.h"
#include "AAX_VHostServices.h"
#include "AcfRefCore.h"
#include "IACFComponentFactory.h"
#include "IACFDefinition.h"

namespace fake
{
    /** Host services; offers the versions named at construction (1, 2, 3). */
    class HostServices : public AAX_IACFHostServices_V3
    {
    public:
        // Supplies the reference counting and interface queries that the class does not write out
        // itself, using core.
        ACF_UNKNOWN_FROM (core)

        explicit HostServices (std::vector<int> versions = { 1, 2, 3 })
        {
            // Numbers other than 1, 2 and 3 are ignored. With { 1 } only the first version is
            // offered, so a query for the second or third finds nothing and callers have to use
            // the older interface.
            for (int v : versions)
            {
                if (v == 1) core.Offer (IID_IAAXHostServicesV1, static_cast<AAX_IACFHostServices*> (this));
                if (v == 2) core.Offer (IID_IAAXHostServicesV2, static_cast<AAX_IACFHostServices_V2*> (this));
                if (v == 3) core.Offer (IID_IAAXHostServicesV3, static_cast<AAX_IACFHostServices_V3*> (this));
            }
        }

        // Records nothing; assertion reports are collected from HandleAssertFailure alone.
        AAX_Result Assert (const char*, int32_t, const char*) override { return 0; }

        AAX_Result Trace (int32_t priority, const char* message) override
        {
            // The message is stored before the configured result is returned, so a trace that
            // reports failure still appears in the list. The message must not be null, as it
            // becomes a std::string.
            traces.emplace_back (priority, message);
            return traceResult;
        }

        AAX_Result StackTrace (int32_t, int32_t, const char* message) override
        {
            // Kept apart from traces so that tests counting ordinary traces are not affected; the
            // two integers are dropped.
            stackTraces.emplace_back (message);
            return 0;
        }

        AAX_Result HandleAssertFailure (const char* file, int32_t line, const char* note, int32_t flags) override
        {
            // Building a std::string from a null pointer is undefined, so a null file or note is
            // stored as an empty string.
            asserts.push_back ({ file != nullptr ? file : "", line, note != nullptr ? note : "", flags });
            return 0;
        }

        // An aggregate filled by position in HandleAssertFailure, so the order of the members must
        // match the braces there.
        struct AssertReport { std::string file; int32_t line; std::string condition; int32_t flags; };

        AcfRefCore core;
        std::vector<std::pair<int32_t, std::string>> traces;
        std::vector<std::string> stackTraces;
        std::vector<AssertReport> asserts;
        // Set to a non-zero code to make Trace report failure to its caller.
        AAX_Result traceResult = 0;
    };

    /** The plug-in definition the collection hands out. */
    class PluginDefinition : public IACFPluginDefinition
    {
    public:
        ACF_UNKNOWN_FROM (core)

        PluginDefinition() { core.Offer (IID_IACFPluginDefinition, static_cast<IACFPluginDefinition*> (this)); }

        // The attribute methods accept everything and store nothing. The two getters report
        // success without writing their outputs, so a caller cannot read back what it defined.
        ACFRESULT DefineAttribute (const acfUID&, acfUInt32, const void*, acfUInt32) override { return 0; }
        ACFRESULT GetAttributeDataType (const acfUID&, const acfUID&, acfUInt32*) override  { return 0; }
        ACFRESULT CopyAttribute (const acfUID&, acfUInt32, void*, acfUInt32) override        { return 0; }

        AcfRefCore core;
    };

    /** The host's collection: records what registration adds; hands out the plug-in definition
        unless told to refuse it. */
    class Collection : public AAX_IACFCollection
    {
    public:
        Collection() { core.Offer (IID_IAAXCollectionV1, static_cast<AAX_IACFCollection*> (this)); }

        ACFRESULT QueryInterface (const acfIID& iid, void** out) override
        {
            // The query is passed on to the definition, so the reference is counted there and not
            // on the collection. That is why a successful registration can end with one reference
            // on the definition and none here. When definition is null, the query goes to core,
            // where only the collection interface is offered.
            if (iid == IID_IACFPluginDefinition && definition != nullptr)
                return definition->QueryInterface (iid, out);

            return core.Query (iid, out);
        }

        acfUInt32 AddRef() override  { return static_cast<acfUInt32> (++core.refs); }
        // Reaching zero deletes nothing: the object belongs to the test, which can still read the
        // count and the records afterwards.
        acfUInt32 Release() override { return static_cast<acfUInt32> (--core.refs); }

        AAX_Result Reserved3() override { return 0; }
        AAX_Result Reserved4() override { return 0; }
        AAX_Result Reserved5() override { return 0; }
        AAX_Result Reserved6() override { return 0; }
        // Only the identifier is kept. The descriptor pointer is neither stored nor referenced, so
        // descriptor contents cannot be checked through this fake.
        AAX_Result AddEffect (const char* id, IACFUnknown*) override  { effects.emplace_back (id); return 0; }
        AAX_Result SetManufacturerName (const char* name) override   { manufacturer = name; return 0; }
        // Appends, so repeated names and their order stay visible, whereas a second manufacturer
        // name or version replaces the first.
        AAX_Result AddPackageName (const char* name) override        { packageNames.emplace_back (name); return 0; }
        AAX_Result SetPackageVersion (uint32_t version) override     { packageVersion = version; return 0; }
        AAX_Result SetProperties (IACFUnknown*) override             { return 0; }

        AcfRefCore core;
        PluginDefinition* definition = nullptr; // null: the definition is refused
        std::vector<std::string> effects;
        std::string manufacturer;
        std::vector<std::string> packageNames;
        uint32_t packageVersion = 0;
    };

    /** Feature information with a fixed support level. */
    class FeatureInfo : public AAX_IACFFeatureInfo
    {
    public:
        ACF_UNKNOWN_FROM (core)

        FeatureInfo() { core.Offer (IID_IAAXFeatureInfoV1, static_cast<AAX_IACFFeatureInfo*> (this)); }

        AAX_Result SupportLevel (AAX_ESupportLevel& level) const override { level = AAX_eSupportLevel_Supported; return 0; }
        // Clears the out pointer before failing, so a caller that ignores the result still does
        // not hold a stray address.
        AAX_Result AcquireProperties (IACFUnknown** out) override { *out = nullptr; return AAX_ERROR_NULL_OBJECT; }

        AcfRefCore core;
    };

    /** The host object handed to the exports: a component factory that creates registered
        objects by class, optionally a description service and host information. */
    class Host : public IACFComponentFactory, public AAX_IACFDescriptionHost, public IACFDefinition
    {
    public:
        // Selects how a query for the factory interface ends: with this object, with the ordinary
        // answer for an interface that was not offered, or with success and a null pointer.
        enum class FactoryMode { present, absent, nullPointer };

        explicit Host (FactoryMode mode = FactoryMode::present) : factoryMode (mode)
        {
            if (mode == FactoryMode::present)
                core.Offer (IID_IACFComponentFactory, static_cast<IACFComponentFactory*> (this));
        }

        ACFRESULT QueryInterface (const acfIID& iid, void** out) override
        {
            // Must come before the general query, which cannot produce the combination of success
            // and a null object.
            if (iid == IID_IACFComponentFactory && factoryMode == FactoryMode::nullPointer)
            {
                *out = nullptr;
                return ACF_OK; // a broken host: success without an object
            }

            return core.Query (iid, out);
        }

        // One count serves the three base interfaces, so references taken through different
        // interfaces add up in core.refs.
        acfUInt32 AddRef() override  { return static_cast<acfUInt32> (++core.refs); }
        acfUInt32 Release() override { return static_cast<acfUInt32> (--core.refs); }

        /** The host object as the exports receive it. */
        IACFUnknown* Unknown() { return static_cast<IACFComponentFactory*> (this); }

        /** Objects the factory creates: class identifier and the object to query for the asked interface. */
        void Register (const acfCLSID& clsid, IACFUnknown* object) { classes.emplace_back (clsid, object); }

        // Optional interfaces are absent until these calls, so a test must make them before the
        // code under test queries the host.
        void OfferDescriptionHost()  { core.Offer (IID_IAAXDescriptionHostV1, static_cast<AAX_IACFDescriptionHost*> (this)); }
        void OfferHostInformation()  { core.Offer (IID_IACFHostInformation, static_cast<IACFDefinition*> (this)); }

        ACFRESULT CreateInstance (const acfCLSID& clsid, IACFUnknown*, const acfIID& iid, void** out) override
        {
            // Counts attempts, including those for classes that were never registered.
            ++creations;

            // Nothing is really created: each request for a class returns an interface of the same
            // registered object. If a class was registered twice, the first entry wins.
            for (auto& [id, object] : classes)
                if (id == clsid)
                    return object->QueryInterface (iid, out);

            *out = nullptr;
            // Reached only when no class matches; a registered object that lacks the interface
            // gives its own result instead.
            return ACF_E_NOINTERFACE;
        }

        AAX_Result AcquireFeatureProperties (const AAX_Feature_UID& feature, IACFUnknown** out) override
        {
            // Logs the request first and then succeeds for whatever feature was asked, so tests
            // check this list to see which one it was.
            requestedFeatures.push_back (feature);
            *out = static_cast<AAX_IACFFeatureInfo*> (&featureInfo);
            // The reference belongs to the caller, who must release it; the count returns to 0
            // once that is done.
            featureInfo.AddRef();
            return 0;
        }

        // Host information: one attribute, the host version.
        ACFRESULT DefineAttribute (const acfUID&, acfUInt32, const void*, acfUInt32) override { return 0; }

        ACFRESULT GetAttributeDataType (const acfUID& attribute, const acfUID&, acfUInt32* type) override
        {
            if (attribute != AAXATTR_Client_Version)
                return AAX_ERROR_UNKNOWN_ID;

            *type = versionDataType;
            return 0;
        }

        ACFRESULT CopyAttribute (const acfUID& attribute, acfUInt32, void* data, acfUInt32 size) override
        {
            // The size must be exactly four bytes, the size of the version field. Another size or
            // attribute is refused before data is written, so the buffer stays as it was.
            if (attribute != AAXATTR_Client_Version || size != sizeof (uint32_t))
                return AAX_ERROR_INVALID_ARGUMENT;

            *static_cast<uint32_t*> (data) = hostVersion;
            return 0;
        }

        AcfRefCore core;
        FactoryMode factoryMode;
        // Raw pointers without a reference taken, so registered objects must stay alive for as
        // long as the host may be queried.
        std::vector<std::pair<acfCLSID, IACFUnknown*>> classes;
        std::vector<AAX_Feature_UID> requestedFeatures;
        FeatureInfo featureInfo;
        int creations = 0;
        // Can be changed to make the host announce another type for the version, while
        // CopyAttribute still delivers 32 bits.
        acfUInt32 versionDataType = kACFAttrType_UInt32;
        uint32_t hostVersion = 0x0B000000;
    };

    /** Installs host services on a fake host as gHostServices for one test, and removes them. */
    class ScopedHostServices
    {
    public:
        explicit ScopedHostServices (std::vector<int> versions = { 1, 2, 3 }) : services (std::move (versions))
        {
            // Has to precede the construction of the wrapper, which looks the services up through
            // this host.
            host.Register (CLSID_AAXHostServices, &services);
            previous = gHostServices;
            gHostServices = new AAX_VHostServices (host.Unknown());
        }

        ~ScopedHostServices()
        {
            // Runs in the destructor body, before the members are destroyed, so the wrapper can
            // still release its references to live host and service objects.
            delete gHostServices;
            gHostServices = previous;
        }

        Host host;
        HostServices services;

    private:
        // Putting the earlier pointer back, which may be null, lets scopes nest as long as they
        // end in reverse order.
        AAX_VHostServices* previous = nullptr;
    };
}
