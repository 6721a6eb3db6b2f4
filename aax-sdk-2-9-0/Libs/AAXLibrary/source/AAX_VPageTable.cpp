/*
 * Wraps a host page table, which maps parameters to positions on control surface pages and can
 * also hold alternative parameter names. Page and mapping calls go through version 1 of the
 * interface, name variation calls through version 2. Both are queried from the same object, so
 * they act on the same table. The wrapper keeps no copy of the contents: each call reads or
 * changes the host's table directly.
 */
#include "AAX_VPageTable.h"

#include "AAX_Errors.h"
#include "AAX_VUtils.h"

// A page table answers AAX_ERROR_UNIMPLEMENTED for every missing version, the first included.

AAX_VPageTable::AAX_VPageTable (IACFUnknown* pUnknown)
{
    // These queries take the references that keep the table alive. The caller may drop its own
    // reference once construction is done, as AAX_VController::MakePageTable does.
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXPageTableV1, mIPageTable);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXPageTableV2, mIPageTableV2);
}

AAX_VPageTable::~AAX_VPageTable()
{
    AAX_VUtils::ReleaseVersion (mIPageTableV2);
    AAX_VUtils::ReleaseVersion (mIPageTable);
}

AAX_Result AAX_VPageTable::Clear()
{ AAX_V_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, Clear()); }
// The answer comes back in oEmpty, while the return value tells only whether the call worked. When
// the interface is absent oEmpty is not written, so it must not be read after an error.
AAX_Result AAX_VPageTable::Empty (AAX_CBoolean& oEmpty) const
{ AAX_V_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, Empty (oEmpty)); }
AAX_Result AAX_VPageTable::GetNumPages (int32_t& oNumPages) const
{ AAX_V_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, GetNumPages (oNumPages)); }
AAX_Result AAX_VPageTable::InsertPage (int32_t iPage)
{ AAX_V_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, InsertPage (iPage)); }
AAX_Result AAX_VPageTable::RemovePage (int32_t iPage)
{ AAX_V_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, RemovePage (iPage)); }
// iPage and iIndex are passed on unchecked here and in the mapping calls below, so whether a
// position is accepted is up to the host and shows in the result.
AAX_Result AAX_VPageTable::GetNumMappedParameterIDs (int32_t iPage, int32_t& oNumParameterIdentifiers) const
{ AAX_V_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, GetNumMappedParameterIDs (iPage, oNumParameterIdentifiers)); }
AAX_Result AAX_VPageTable::ClearMappedParameter (int32_t iPage, int32_t iIndex)
{ AAX_V_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, ClearMappedParameter (iPage, iIndex)); }
AAX_Result AAX_VPageTable::GetMappedParameterID (int32_t iPage, int32_t iIndex, AAX_IString& oParameterIdentifier) const
{ AAX_V_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, GetMappedParameterID (iPage, iIndex, oParameterIdentifier)); }
AAX_Result AAX_VPageTable::MapParameterID (AAX_CParamID iParameterIdentifier, int32_t iPage, int32_t iIndex)
{ AAX_V_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, MapParameterID (iParameterIdentifier, iPage, iIndex)); }
// From here on the calls need version 2. A table with version 1 alone still answers all the page
// and mapping calls above, and each of these returns AAX_ERROR_UNIMPLEMENTED.
AAX_Result AAX_VPageTable::GetNumParametersWithNameVariations (int32_t& oNumParameterIdentifiers) const
{ AAX_V_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED, GetNumParametersWithNameVariations (oNumParameterIdentifiers)); }
AAX_Result AAX_VPageTable::GetNameVariationParameterIDAtIndex (int32_t iIndex, AAX_IString& oParameterIdentifier) const
{ AAX_V_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED, GetNameVariationParameterIDAtIndex (iIndex, oParameterIdentifier)); }
AAX_Result AAX_VPageTable::GetNumNameVariationsForParameter (AAX_CParamID iParameterIdentifier, int32_t& oNumVariations) const
{ AAX_V_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED, GetNumNameVariationsForParameter (iParameterIdentifier, oNumVariations)); }
// Finds a variation by its index and reports its length as well, whereas the next method takes the
// length as the key.
AAX_Result AAX_VPageTable::GetParameterNameVariationAtIndex (AAX_CParamID iParameterIdentifier, int32_t iIndex,
                                                             AAX_IString& oNameVariation, int32_t& oLength) const
{ AAX_V_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED, GetParameterNameVariationAtIndex (iParameterIdentifier, iIndex, oNameVariation, oLength)); }
AAX_Result AAX_VPageTable::GetParameterNameVariationOfLength (AAX_CParamID iParameterIdentifier, int32_t iLength,
                                                              AAX_IString& oNameVariation) const
{ AAX_V_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED, GetParameterNameVariationOfLength (iParameterIdentifier, iLength, oNameVariation)); }
AAX_Result AAX_VPageTable::ClearParameterNameVariations()
{ AAX_V_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED, ClearParameterNameVariations()); }
AAX_Result AAX_VPageTable::ClearNameVariationsForParameter (AAX_CParamID iParameterIdentifier)
{ AAX_V_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED, ClearNameVariationsForParameter (iParameterIdentifier)); }
// Text and length are separate arguments, and the wrapper does not compare iLength with the
// string; both reach the host as given.
AAX_Result AAX_VPageTable::SetParameterNameVariation (AAX_CParamID iParameterIdentifier, const AAX_IString& iNameVariation, int32_t iLength)
{ AAX_V_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED, SetParameterNameVariation (iParameterIdentifier, iNameVariation, iLength)); }
