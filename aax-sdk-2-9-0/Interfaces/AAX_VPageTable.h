// Versioned wrapper of a host page table.
#pragma once

#include "AAX_IACFPageTable.h"
#include "AAX_IPageTable.h"

// Edits and reads a host page table, which places parameter IDs in slots addressed by page and
// index and keeps alternative names per parameter. The constructor looks for the host's interfaces
// and Supported() tells whether the first was found, so check that before relying on the table.
// Counts and texts come back through reference parameters, leaving the return value free for the
// result code.
class AAX_VPageTable : public AAX_IPageTable
{
public:
    explicit AAX_VPageTable (IACFUnknown* pUnknown);
    ~AAX_VPageTable() override;

    /** True when the host object offered the page table's first version. */
    bool Supported() const { return mIPageTable != nullptr; }

    AAX_Result Clear() override;
    AAX_Result Empty (AAX_CBoolean& oEmpty) const override;
    AAX_Result GetNumPages (int32_t& oNumPages) const override;
    AAX_Result InsertPage (int32_t iPage) override;
    AAX_Result RemovePage (int32_t iPage) override;
    AAX_Result GetNumMappedParameterIDs (int32_t iPage, int32_t& oNumParameterIdentifiers) const override;
    AAX_Result ClearMappedParameter (int32_t iPage, int32_t iIndex) override;
    AAX_Result GetMappedParameterID (int32_t iPage, int32_t iIndex, AAX_IString& oParameterIdentifier) const override;
    AAX_Result MapParameterID (AAX_CParamID iParameterIdentifier, int32_t iPage, int32_t iIndex) override;
    AAX_Result GetNumParametersWithNameVariations (int32_t& oNumParameterIdentifiers) const override;
    // Listing all name variations takes nested steps: the count of parameters, the ID at each
    // index, that parameter's variation count, then each variation.
    AAX_Result GetNameVariationParameterIDAtIndex (int32_t iIndex, AAX_IString& oParameterIdentifier) const override;
    AAX_Result GetNumNameVariationsForParameter (AAX_CParamID iParameterIdentifier, int32_t& oNumVariations) const override;
    // Looks up by position and reports the length through oLength; the method below takes the
    // length as its key instead.
    AAX_Result GetParameterNameVariationAtIndex (AAX_CParamID iParameterIdentifier, int32_t iIndex,
                                                 AAX_IString& oNameVariation, int32_t& oLength) const override;
    AAX_Result GetParameterNameVariationOfLength (AAX_CParamID iParameterIdentifier, int32_t iLength,
                                                  AAX_IString& oNameVariation) const override;
    AAX_Result ClearParameterNameVariations() override;
    AAX_Result ClearNameVariationsForParameter (AAX_CParamID iParameterIdentifier) override;
    // iLength is passed separately and not taken from the text, since it is what
    // GetParameterNameVariationOfLength later searches by.
    AAX_Result SetParameterNameVariation (AAX_CParamID iParameterIdentifier, const AAX_IString& iNameVariation,
                                          int32_t iLength) override;

private:
    AAX_IACFPageTable*    mIPageTable = nullptr;
    // Supported() looks only at the first version, so a true answer says nothing about this
    // pointer.
    AAX_IACFPageTable_V2* mIPageTableV2 = nullptr;
};
