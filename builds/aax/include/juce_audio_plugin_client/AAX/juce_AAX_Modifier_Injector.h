// The two interfaces through which JUCE's AAX editor hands the host's modifier keys to its
// window peer. Debian's JUCE package leaves this header out, so the module carries its own.
#pragma once

namespace juce
{
    /** Supplies the modifier keys as Windows modifier flags. */
    struct ModifierKeyProvider
    {
        virtual ~ModifierKeyProvider() = default;
        virtual int getWin32Modifiers() const = 0;
    };

    /** A window peer that can take its modifier keys from a provider. */
    struct ModifierKeyReceiver
    {
        virtual ~ModifierKeyReceiver() = default;
        virtual void setModifierKeyProvider (ModifierKeyProvider* provider) = 0;
        virtual void removeModifierKeyProvider() = 0;
    };
}
