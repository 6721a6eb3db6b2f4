#pragma once

#include "gui/dialogs/VeyDialogLookAndFeel.h"

class BarButton;

namespace VeyDialog
{
/** Base of every dialog content: a rounded shadowed panel that carries the dialog's
    look-and-feel. The host, not the content, is switched to that look-and-feel when the dialog
    is shown, so the whole dialog draws with it while the content lives. Derived classes set the
    size. */
class VeyModalContent : public juce::Component
{
public:
    VeyModalContent();

    /** The default panel with corners of 12 over the whole content. */
    void paint (juce::Graphics& g) override;

    /** Whether a plain Return confirms the dialog; Ctrl+Return always does. */
    virtual bool confirmsOnReturn() const { return true; }

    /** Animation hook, called by the host every 16 ms with the millisecond counter. */
    virtual void tick (juce::uint32 nowMs) { juce::ignoreUnused (nowMs); }

    /** The dialog's look-and-feel. */
    LookAndFeel lookAndFeel;

protected:
    /** The header and message labels every dialog shows: the brand "Nolvik  |" in bold 16 and the
        title in regular 16, both cream and centred-left, and the message in regular 16, white and
        centred. */
    static void setUpLabels (juce::Label& brand, juce::Label& title, juce::Label& message,
                             const juce::String& titleText, const juce::String& messageText);

    /** The dialog style of a bar button: filled, accent hover, no dark outline, light text. */
    static void setDialogButtonStyle (BarButton& button);

    /** The one-line width of the brand text, which sizes the brand label. */
    static int brandTextWidth();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeyModalContent)
};
}
