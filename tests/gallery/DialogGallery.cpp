// The modal dialogs as the editor shows them: each kind opened on a 512 x 528 stand-in for the
// editor with its background art, through the same show functions the editor calls.
#include "Gallery.h"

#include "gui/dialogs/EmbeddedDialogHost.h"
#include "gui/dialogs/EmbeddedDialogStack.h"
#include "gui/dialogs/TextInputContent.h"
#include "gui/dialogs/VeyDialog.h"

#include <BinaryData.h>

namespace
{
/** A text box drawn as if it held the keyboard focus, which a picture painted off screen
    cannot give it. */
struct FocusedLook final : VeyDialog::LookAndFeel
{
    // Ignores the editor it is given and draws the focus outline whether or not that editor has
    // focus.
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor&) override
    {
        drawFocusOutline (g, width, height);
    }
};

/** The editor's size and background, holding a dialog stack as the editor does. */
class EditorStandIn final : public juce::Component,
                            public VeyDialog::EmbeddedDialogStack
{
public:
    // The Component base is listed first and so is already built when the stack receives a
    // reference to it. Swapping the two bases would hand over a component that does not exist yet.
    EditorStandIn() : EmbeddedDialogStack (static_cast<juce::Component&> (*this))
    {
        setSize (512, 528);
    }

    // The dialogs go while this component and focusedLook are still whole. A host may be using
    // focusedLook, which is a member and is destroyed right after this body.
    ~EditorStandIn() override { clearEmbeddedDialogs(); }

    void paint (juce::Graphics& g) override
    {
        // The cache keeps the decoded image, so the many editors on this page need not each decode
        // the PNG. The placement keeps the art's proportions and crops what sticks out beyond 512
        // x 528.
        const auto art = juce::ImageCache::getFromMemory (BinaryData::PEDALS_BG_png, BinaryData::PEDALS_BG_pngSize);
        g.drawImage (art, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
    }

    /** Draws the top dialog's text box with its focus outline. */
    void showTopAsFocused()
    {
        // Does nothing when no dialog is open, so it has to follow the call that shows one. The
        // host keeps a plain pointer to the look and does not own it.
        if (auto* host = topEmbeddedDialog())
            host->setLookAndFeel (&focusedLook);
    }

private:
    FocusedLook focusedLook;
};

using Show = std::function<void (EditorStandIn&)>;

// Opens the dialog before the page takes the editor over. The size is read into a local first
// because the order in which arguments are evaluated is not fixed, and the pointer is empty once
// moved from.
void addDialog (Gallery::Page& page, const juce::String& name, const Show& show)
{
    auto editor = std::make_unique<EditorStandIn>();
    show (*editor);
    const auto size = editor->getLocalBounds();
    page.add (name, std::move (editor), size).expectText();
}

// Each entry gets its own editor, so no dialog is left over from the one before. The callbacks are
// null because no one answers these dialogs; they are painted and then destroyed with their
// editor.
void dialogsPage (Gallery::Page& page)
{
    addDialog (page, "confirm-delete", [] (EditorStandIn& e)
               {
                   VeyDialog::showConfirm (&e, "Delete Preset",
                                           "Are you sure you want to permanently delete\n\"User/Warm Crunch\"?",
                                           "Delete", "Cancel", nullptr);
               });

    // The same question with a deeper preset path, to show how the box copes with a much longer
    // second line.
    addDialog (page, "confirm-delete-long-name", [] (EditorStandIn& e)
               {
                   VeyDialog::showConfirm (&e, "Delete Preset",
                                           "Are you sure you want to permanently delete\n\"User/Live Rig/Bass/Fat Fuzz With Extra Low End\"?",
                                           "Delete", "Cancel", nullptr);
               });

    addDialog (page, "confirm-overwrite", [] (EditorStandIn& e)
               {
                   VeyDialog::showConfirm (&e, "Overwrite Preset", "\"Warm Crunch\" already exists. Overwrite it?",
                                           "Overwrite", "Cancel", nullptr);
               });

    addDialog (page, "message-invalid-name", [] (EditorStandIn& e)
               {
                   VeyDialog::showConfirm (&e, "Invalid Name", "Enter a preset name to continue.", "OK", "", nullptr);
               });

    addDialog (page, "message-save-failed", [] (EditorStandIn& e)
               {
                   VeyDialog::showConfirm (&e, "Save Failed", "Could not write the preset file.\n\nPlease try a different name.",
                                           "OK", "", nullptr);
               });

    addDialog (page, "preset-name", [] (EditorStandIn& e)
               {
                   VeyDialog::showPresetName (&e, "Save Preset", "Enter a name for the new preset", "My Preset", nullptr);
                   e.showTopAsFocused();
               });

    // Leaves out showTopAsFocused(), so the text box keeps its ordinary outline, for comparison
    // with the picture before.
    addDialog (page, "preset-name-unfocused", [] (EditorStandIn& e)
               {
                   VeyDialog::showPresetName (&e, "Save Preset", "Enter a name for the new preset", "Drums/Room Kick", nullptr);
               });

    addDialog (page, "text-input-multi-line", [] (EditorStandIn& e)
               {
                   VeyDialog::showTextInput (&e, "Preset Notes", "Describe what this preset is for",
                                             "Warm crunch for rhythm parts.\nDrive at noon, amount high,\nlimiter on Safe.", nullptr);
                   e.showTopAsFocused();
               });

    // Builds the content itself and passes it to showModal with its attach function, where the
    // multi-line case uses the ready-made showTextInput.
    addDialog (page, "text-input-single-line", [] (EditorStandIn& e)
               {
                   VeyDialog::showModal (&e, std::make_unique<VeyDialog::TextInputContent> ("Rename", "Enter a new name", "Warm Crunch", true),
                                         VeyDialog::attachTextInputContent, nullptr);
                   e.showTopAsFocused();
               });

    // The order matters: the name dialog opens first and the message second, so the message is on
    // top, as when a name is refused.
    addDialog (page, "stacked", [] (EditorStandIn& e)
               {
                   VeyDialog::showPresetName (&e, "Save Preset", "Enter a name for the new preset", "", nullptr);
                   VeyDialog::showConfirm (&e, "Invalid Name", "Enter a preset name to continue.", "OK", "", nullptr);
               });
}

const Gallery::Registration registration { "dialogs", dialogsPage };
}
