// The library's interface to a host page table.
#pragma once

#include "AAX.h"
#include "AAX_IString.h"

// Mirrors both versions of the host's page table as one class, so a caller reaches slot mapping
// and name variations without asking for a version. It has no position numbers because it is the
// library's own C++ interface.
class AAX_IPageTable
{
public:
    // Needed because the controller's table functions hand over ownership: the caller deletes the
    // table through this type.
    virtual ~AAX_IPageTable() = default;

    virtual AAX_Result Clear() = 0;
    virtual AAX_Result Empty (AAX_CBoolean& oEmpty) const = 0;
    virtual AAX_Result GetNumPages (int32_t& oNumPages) const = 0;
    virtual AAX_Result InsertPage (int32_t iPage) = 0;
    virtual AAX_Result RemovePage (int32_t iPage) = 0;
    virtual AAX_Result GetNumMappedParameterIDs (int32_t iPage, int32_t& oNumParameterIdentifiers) const = 0;
    virtual AAX_Result ClearMappedParameter (int32_t iPage, int32_t iIndex) = 0;
    virtual AAX_Result GetMappedParameterID (int32_t iPage, int32_t iIndex, AAX_IString& oParameterIdentifier) const = 0;
    virtual AAX_Result MapParameterID (AAX_CParamID iParameterIdentifier, int32_t iPage, int32_t iIndex) = 0;
    // Reports how many parameters have variations, not how many variations exist; the count for
    // one parameter comes from GetNumNameVariationsForParameter.
    virtual AAX_Result GetNumParametersWithNameVariations (int32_t& oNumParameterIdentifiers) const = 0;
    virtual AAX_Result GetNameVariationParameterIDAtIndex (int32_t iIndex, AAX_IString& oParameterIdentifier) const = 0;
    virtual AAX_Result GetNumNameVariationsForParameter (AAX_CParamID iParameterIdentifier, int32_t& oNumVariations) const = 0;
    virtual AAX_Result GetParameterNameVariationAtIndex (AAX_CParamID iParameterIdentifier, int32_t iIndex,
                                                         AAX_IString& oNameVariation, int32_t& oLength) const = 0;
    virtual AAX_Result GetParameterNameVariationOfLength (AAX_CParamID iParameterIdentifier, int32_t iLength,
                                                          AAX_IString& oNameVariation) const = 0;
    virtual AAX_Result ClearParameterNameVariations() = 0;
    virtual AAX_Result ClearNameVariationsForParameter (AAX_CParamID iParameterIdentifier) = 0;
    // The length is passed separately from the text and is the key that
    // GetParameterNameVariationOfLength searches by.
    virtual AAX_Result SetParameterNameVariation (AAX_CParamID iParameterIdentifier, const AAX_IString& iNameVariation,
                                                  int32_t iLength) = 0;
};
