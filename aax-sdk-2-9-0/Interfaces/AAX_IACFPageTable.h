// The host's page table (control-surface layout), versions 1 and 2.
#pragma once

#include "AAX.h"
#include "AAX_IString.h"
#include "IACFUnknown.h"

// Lets a plug-in read and edit a table of pages whose slots, addressed by page and index, hold
// parameter identifiers. Results come back through reference arguments, because the return value
// is taken by the AAX_Result status. The second version adds alternative parameter names to the
// same object, and the numbered order of the virtuals is the binary layout.
class AAX_IACFPageTable : public IACFUnknown
{
public:
    virtual AAX_Result Clear() = 0;                                                                               // 3
    virtual AAX_Result Empty (AAX_CBoolean& oEmpty) const = 0;                                                    // 4
    virtual AAX_Result GetNumPages (int32_t& oNumPages) const = 0;                                                // 5
    virtual AAX_Result InsertPage (int32_t iPage) = 0;                                                            // 6
    virtual AAX_Result RemovePage (int32_t iPage) = 0;                                                            // 7
    virtual AAX_Result GetNumMappedParameterIDs (int32_t iPage, int32_t& oNumParameterIdentifiers) const = 0;     // 8
    virtual AAX_Result ClearMappedParameter (int32_t iPage, int32_t iIndex) = 0;                                  // 9
    // The text is written through the AAX_IString interface, so the caller supplies the string
    // object and no raw character buffer crosses the boundary.
    virtual AAX_Result GetMappedParameterID (int32_t iPage, int32_t iIndex, AAX_IString& oParameterIdentifier) const = 0; // 10
    virtual AAX_Result MapParameterID (AAX_CParamID iParameterIdentifier, int32_t iPage, int32_t iIndex) = 0;     // 11
};

// Continues at position 12. A full walk over the names nests two count-and-index loops: the first
// two operations yield the parameter identifiers, the next two yield the variations of one
// identifier.
class AAX_IACFPageTable_V2 : public AAX_IACFPageTable
{
public:
    virtual AAX_Result GetNumParametersWithNameVariations (int32_t& oNumParameterIdentifiers) const = 0;          // 12
    virtual AAX_Result GetNameVariationParameterIDAtIndex (int32_t iIndex, AAX_IString& oParameterIdentifier) const = 0; // 13
    virtual AAX_Result GetNumNameVariationsForParameter (AAX_CParamID iParameterIdentifier, int32_t& oNumVariations) const = 0; // 14
    virtual AAX_Result GetParameterNameVariationAtIndex (AAX_CParamID iParameterIdentifier, int32_t iIndex,
                                                         AAX_IString& oNameVariation, int32_t& oLength) const = 0; // 15
    // Looks a name up by its length, where the operation before it goes by index and reports the
    // length as a second result.
    virtual AAX_Result GetParameterNameVariationOfLength (AAX_CParamID iParameterIdentifier, int32_t iLength,
                                                          AAX_IString& oNameVariation) const = 0;                // 16
    virtual AAX_Result ClearParameterNameVariations() = 0;                                                        // 17
    virtual AAX_Result ClearNameVariationsForParameter (AAX_CParamID iParameterIdentifier) = 0;                   // 18
    virtual AAX_Result SetParameterNameVariation (AAX_CParamID iParameterIdentifier, const AAX_IString& iNameVariation,
                                                  int32_t iLength) = 0;                                           // 19
};
