/*
 * Checks the interface, class and attribute identifiers against their written registry text, and
 * checks the comparison operators of acfUID. The first test formats each constant with
 * RegistryText and compares the result with a table typed by hand, so a wrong digit in a constant
 * shows up as a text difference. The second changes one field at a time and expects the result to
 * compare unequal. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "AAX_UIDs.h"

namespace
{
    // Prints the three integer fields as numbers and the last eight bytes one by one, in the usual
    // 8-4-4-4-12 grouping. Because whole numbers are printed and not raw memory, the text does not
    // depend on byte order. IID_IACFUnknown, with Data1 = 0 and Data4 starting C0 00, gives
    // "00000000-0000-0000-C000-000000000046".
    std::string RegistryText (const acfUID& id)
    {
        // The text has 32 digits and 4 hyphens, so 36 characters plus the terminator need 37
        // bytes, and 40 leaves room.
        char text[40];
        // The zero-padded widths keep leading zeros: without them a Data3 of 0x0CCA would print
        // three digits and shift the rest. The X conversions give capitals, so the expected texts
        // must be written in capitals as well.
        std::snprintf (text, sizeof (text), "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                       id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3],
                       id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
        return text;
    }

    // The identifier is held by reference, so a row reads the library's own constant and not a
    // copy. The name serves only to label a failure, since the identifier itself carries no
    // readable name.
    struct IdentifierCase { const char* name; const acfUID& id; const char* text; };

    // The texts are the registry forms the host knows; a typo in one field breaks that host.
    TEST (Identifiers, MatchTheirRegistryText)
    {
        // A new identifier needs a row here to be covered. The constant is written twice in a row,
        // once as a string for the message and once as the value, and the two must agree or a
        // failure names the wrong identifier. Several texts are easy to confuse:
        // IID_IAAXHostServicesV1, IID_IAAXCollectionV1 and IID_IAAXEffectDescriptorV1 all start
        // with 96D42C2D-EBBC and differ only further on.
        const IdentifierCase cases[] = {
            { "IID_IAAXEffectParametersV1", IID_IAAXEffectParametersV1, "964E333D-334C-533F-C2C7-3834C3C23E3E" },
            { "IID_IAAXEffectParametersV2", IID_IAAXEffectParametersV2, "F1F47D06-308F-4CC5-9C7C-50A83F8AB813" },
            { "IID_IAAXEffectParametersV3", IID_IAAXEffectParametersV3, "D2540E9D-9163-42BB-A6FD-81E10EA32498" },
            { "IID_IAAXEffectParametersV4", IID_IAAXEffectParametersV4, "2E485536-31A3-4697-9C16-E59BF6B28A41" },
            { "AAXATTR_ClientFeature_StemFormat", AAXATTR_ClientFeature_StemFormat, "729DD3E6-D3DC-484C-9169-F064A012601D" },
            { "AAXATTR_Client_Version", AAXATTR_Client_Version, "950CF999-37AA-49DE-8DCC-BE7FA73E6AEE" },
            { "IID_IAAXHostServicesV1", IID_IAAXHostServicesV1, "96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA" },
            { "IID_IAAXHostServicesV2", IID_IAAXHostServicesV2, "A207EE9E-B442-11E4-A71E-12E3F512A338" },
            { "IID_IAAXHostServicesV3", IID_IAAXHostServicesV3, "12BEA399-9A4F-4353-8098-3916FA71898D" },
            { "CLSID_AAXHostServices", CLSID_AAXHostServices, "88882C2D-EBBC-42EF-C0AB-8981B0BD0CCA" },
            { "IID_IAAXCollectionV1", IID_IAAXCollectionV1, "96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA" },
            { "CLSID_AAXCollection", CLSID_AAXCollection, "89882C2D-77BC-42EF-707B-7981B7BD0CCA" },
            { "IID_IAAXDescriptionHostV1", IID_IAAXDescriptionHostV1, "E5BC71DF-4C1F-4CC4-814A-5A7DD0E70EF5" },
            { "IID_IACFHostInformation", IID_IACFHostInformation, "E51741F1-7FCF-11D6-AAC3-00306542A024" },
            { "IID_IAAXFeatureInfoV1", IID_IAAXFeatureInfoV1, "24545609-A7C4-44D4-ABB8-CF13EA9D0BDF" },
            { "IID_IAAXEffectDescriptorV1", IID_IAAXEffectDescriptorV1, "96D42C2D-EBBC-41EF-D1CB-499442E40FDA" },
            { "IID_IAAXEffectDescriptorV2", IID_IAAXEffectDescriptorV2, "41ECCC52-416B-4072-84BD-40B05210A74C" },
            { "CLSID_AAXEffectDescriptor", CLSID_AAXEffectDescriptor, "89872C2D-75BC-423F-401B-F9A1BAAD0CCA" },
            { "IID_IAAXComponentDescriptorV1", IID_IAAXComponentDescriptorV1, "96E42C2D-E2BC-51EF-61C7-48994AEB0CDA" },
            { "IID_IAAXComponentDescriptorV2", IID_IAAXComponentDescriptorV2, "1895259E-AAA9-4F0F-A985-149837B76F89" },
            { "IID_IAAXComponentDescriptorV3", IID_IAAXComponentDescriptorV3, "979CFCD4-2BCB-43AE-9CD0-2D0ECD2ADCD5" },
            { "CLSID_AAXComponentDescriptor", CLSID_AAXComponentDescriptor, "94872C3D-95BC-413D-D0DB-D9B12AAD0CCA" },
            { "IID_IAAXPropertyMapV1", IID_IAAXPropertyMapV1, "96EE2C2D-EECC-5EFF-E2D7-E849E3E2EEEE" },
            { "IID_IAAXPropertyMapV2", IID_IAAXPropertyMapV2, "7177DF80-7C9C-11E2-B92A-0800200C9A66" },
            { "IID_IAAXPropertyMapV3", IID_IAAXPropertyMapV3, "6D4AB208-D34B-4368-B4F1-58BC243F45C9" },
            { "CLSID_AAXPropertyMap", CLSID_AAXPropertyMap, "A587AD3D-D53C-4ADC-D0DD-D9D12DDDDCDA" },
            { "IID_IAAXControllerV1", IID_IAAXControllerV1, "9D5E3E3D-52DC-5EFB-2018-DE1DE2E63F4E" },
            { "IID_IAAXControllerV2", IID_IAAXControllerV2, "4C59AA0E-D7C0-4205-8B6C-32468D42D202" },
            { "IID_IAAXControllerV3", IID_IAAXControllerV3, "DD6F168C-DA86-44F8-B864-D6CD221926E7" },
            { "IID_IAAXControllerV4", IID_IAAXControllerV4, "F19C815C-D885-4677-9E1F-0837C7A69EB3" },
            { "IID_IAAXControllerV5", IID_IAAXControllerV5, "FF310DBF-04E8-45B1-B36A-B8F4D9B8D482" },
            { "IID_IAAXControllerV6", IID_IAAXControllerV6, "2E9D35FB-BACC-4B2C-B5D7-C6E851F569BD" },
            { "IID_IAAXControllerV7", IID_IAAXControllerV7, "06C6B83E-9D87-4938-8A38-F8E45B10A24A" },
            { "IID_IAAXAutomationDelegateV1", IID_IAAXAutomationDelegateV1, "9D5E3D3D-42DC-5EFA-2217-EEE2E8E53E2E" },
            { "IID_IAAXTransportV1", IID_IAAXTransportV1, "5CEE4EF4-6337-4359-B63B-FE58DC36543A" },
            { "IID_IAAXTransportV2", IID_IAAXTransportV2, "203CBD9F-982C-4FE6-A827-07480257AEC3" },
            { "IID_IAAXTransportV3", IID_IAAXTransportV3, "AF79E815-ECFE-1FB4-8A2E-24AB0EC08EF0" },
            { "IID_IAAXTransportV4", IID_IAAXTransportV4, "CAD3748B-5F34-4A1D-B59E-126ECFB01177" },
            { "IID_IAAXTransportV5", IID_IAAXTransportV5, "E8B5E908-F8F6-44BA-AC92-1D8EE1D44B58" },
            { "IID_IAAXTransportControlV1", IID_IAAXTransportControlV1, "CE6DDB20-1B7C-4559-9EE8-D7698645A143" },
            { "IID_IAAXPageTableV1", IID_IAAXPageTableV1, "33C9E5BE-1CE3-4085-91A7-09D6F8EE4B64" },
            { "IID_IAAXPageTableV2", IID_IAAXPageTableV2, "D0F25D1B-9C5B-4D2E-8F1F-45BC934732F7" },
            { "CLSID_AAXPageTable", CLSID_AAXPageTable, "DBC22879-A24E-4AC6-9721-938B72D8E81B" },
            { "IID_IAAXViewContainerV1", IID_IAAXViewContainerV1, "22DA0BBC-D550-4D5E-8CC6-734483B8837F" },
            { "IID_IAAXViewContainerV2", IID_IAAXViewContainerV2, "9143A0BE-7A79-4D02-AE25-AADBA76A50B2" },
            { "IID_IAAXViewContainerV3", IID_IAAXViewContainerV3, "07CDA0FD-BE98-4DD7-92E0-023757DF2E01" },
            { "IID_IAAXPrivateDataAccessV1", IID_IAAXPrivateDataAccessV1, "9D5E6E3F-52DE-5EFD-2218-DF1FE3E83F4C" },
            { "IID_IAAXHostProcessorDelegateV1", IID_IAAXHostProcessorDelegateV1, "9D4E3D3D-43DC-5EDA-8227-E2F2F8D56E8E" },
            { "IID_IAAXHostProcessorDelegateV2", IID_IAAXHostProcessorDelegateV2, "FB6DE2C9-29D0-4683-B348-C778F4CD625B" },
            { "IID_IAAXHostProcessorDelegateV3", IID_IAAXHostProcessorDelegateV3, "5DFEF2B3-7027-46B5-AE3A-2794C6E0A8A0" },
            { "IID_IACFUnknown", IID_IACFUnknown, "00000000-0000-0000-C000-000000000046" },
            { "IID_IACFComponentFactory", IID_IACFComponentFactory, "382B6A96-7FD0-11D6-BCFE-00306542A024" },
            { "IID_IACFPluginDefinition", IID_IACFPluginDefinition, "00EEF015-7FD0-11D6-8485-00306542A024" },
        };

        // EXPECT_EQ lets the loop go on after a mismatch, so one run lists every wrong identifier.
        // The left side is a std::string, so the characters are compared and not the pointers.
        for (const auto& c : cases)
            EXPECT_EQ (RegistryText (c.id), c.text) << c.name;
    }

    // A comparison that left out a field would confuse two identifiers differing only there, so
    // each field is given its turn as the sole difference.
    TEST (Identifiers, CompareFieldByField)
    {
        // A copy has another address but the same content, so equality here has to come from the
        // fields.
        acfUID copy = IID_IACFUnknown;
        EXPECT_TRUE (copy == IID_IACFUnknown);

        // Eleven steps cover Data1, Data2 and Data3 as fields 0 to 2 and the eight bytes of Data4
        // as fields 3 to 10.
        for (int field = 0; field < 11; ++field)
        {
            // Starts afresh from the original on each pass; otherwise earlier changes would pile
            // up and hide a field that is not compared.
            acfUID changed = IID_IACFUnknown;

            // Flipping the lowest bit changes the field whatever its value. Field 0 turns Data1
            // from 0 into 1, field 3 turns Data4[0] from C0 into C1, and field 10 turns Data4[7]
            // from 46 into 47.
            if (field == 0)      changed.Data1 ^= 1u;
            else if (field == 1) changed.Data2 ^= 1u;
            else if (field == 2) changed.Data3 ^= 1u;
            else                 changed.Data4[field - 3] ^= 1u;

            // Uses the inequality operator, while the check before the loop uses equality, so both
            // are exercised.
            EXPECT_TRUE (changed != IID_IACFUnknown) << "field " << field;
        }
    }
}
