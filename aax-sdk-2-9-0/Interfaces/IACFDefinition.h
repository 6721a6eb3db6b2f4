// Attribute stores: the plug-in definition the host collection hands out and the host information.
#pragma once

#include "IACFUnknown.h"

/** Attribute data type of an unsigned 32-bit value. */
constexpr acfUInt32 kACFAttrType_UInt32 = 4;

class IACFDefinition : public IACFUnknown
{
public:
    virtual ACFRESULT DefineAttribute (const acfUID& attributeID, acfUInt32 dataType, const void* data, acfUInt32 size) = 0;
    virtual ACFRESULT GetAttributeDataType (const acfUID& attributeID, const acfUID& reserved, acfUInt32* outDataType) = 0;
    virtual ACFRESULT CopyAttribute (const acfUID& attributeID, acfUInt32 dataType, void* outData, acfUInt32 size) = 0;
};

// {00EEF015-7FD0-11D6-8485-00306542A024}
DEFINE_ACFUID (acfIID, IID_IACFPluginDefinition, 0x00EEF015, 0x7FD0, 0x11D6, 0x84, 0x85, 0x00, 0x30, 0x65, 0x42, 0xA0, 0x24)

/** The plug-in definition that registration returns to the host. */
class IACFPluginDefinition : public IACFDefinition {};

/** A component definition (the module registers none). */
class IACFComponentDefinition : public IACFDefinition {};
