// The preset menu in its call-out box: where it opens and stays, its rows and callbacks, the hover
// lock of the preset bar and the toggle's reopen block. The editor is shown in a window: a call-out
// box closes itself after 200 ms while its process has no window in front.
#include "PresetFlowFixture.h"

#include "DialogTestSupport.h"

#include "gui/dialogs/PresetCalloutContent.h"

#include <thread>

namespace
{
juce::String describe (const std::vector<VeyDialog::PresetCalloutContent::Row>& rows)
{
    juce::StringArray s;
    for (const auto& r : rows)
        s.add (juce::String (r.kind) + ":" + r.name + (r.isCurrent ? "*" : ""));
    return s.joinIntoString (" ");
}
} // namespace

class PresetMenuShown : public PresetFlowFixture
{
public:
    void SetUp() override
    {
        PresetFlowFixture::SetUp();

        if (! DialogTest::haveDisplay())
            GTEST_SKIP() << "needs a display (tools/test.sh runs under Xvfb)";

        // Factory: Default and F1..F9 (11 rows with the folder); User: U1..U5 (6 rows); three
        // fixed rows. 20 rows: the box is at its 400 px limit.
        for (int i = 1; i <= 9; ++i)
            writeFactory ("F" + juce::String (i), 1.0f);
        for (int i = 1; i <= 5; ++i)
            writeUser ("U" + juce::String (i), (float) i);

        openEditor();
        nameActiveSlot ("User/U2");

        editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        editor->setVisible (true);
        ASSERT_TRUE (DialogTest::pumpUntil ([this] { return editor->isShowing(); }));

        if (auto* peer = editor->getPeer())
            DialogTest::pumpUntil ([peer] { peer->grabFocus(); DialogTest::wakeWindow (*peer); return peer->isFocused(); });

        ASSERT_TRUE (editor->getPeer() != nullptr && editor->getPeer()->isFocused()) << "the editor's window did not get the focus";
    }

    void TearDown() override
    {
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();

        PresetFlowFixture::TearDown();
    }

    juce::CallOutBox* box() const { return editor->presetMenu.getComponent(); }

    VeyDialog::PresetCalloutContent* content() const
    {
        if (auto* b = box())
            for (auto* child : b->getChildren())
                if (auto* c = dynamic_cast<VeyDialog::PresetCalloutContent*> (child))
                    return c;

        return nullptr;
    }

    bool hoverLocked() const
    {
        const auto locked = [] (juce::Component& c) { return (bool) c.getProperties().getWithDefault ("menuHoverLock", false); };
        return locked (editor->prevPresetButton) && locked (editor->presetDisplayButton) && locked (editor->nextPresetButton);
    }

    /** x = the x of "<" minus 80, y = the preset display's bottom plus 6. */
    const juce::Point<int> expectedTopLeft { 136 - 80, 15 + 34 + 6 };
};

TEST_F (PresetMenuShown, OpensUnderThePresetDisplayAndKeepsItsCornerWhenFoldersChange)
{
    editor->togglePresetMenu();
    ASSERT_NE (box(), nullptr);
    ASSERT_NE (content(), nullptr);

    EXPECT_EQ (box()->getParentComponent(), editor.get());
    EXPECT_EQ (&box()->getLookAndFeel(), static_cast<juce::LookAndFeel*> (editor->calloutLookAndFeel.get()));
    EXPECT_EQ (box()->getBounds(), juce::Rectangle<int> (expectedTopLeft.x, expectedTopLeft.y, 406, 400));
    EXPECT_TRUE (content()->hasAnchorPosition);
    EXPECT_EQ (content()->anchorPosition, expectedTopLeft);
    EXPECT_TRUE (hoverLocked());

    // The rows as the rules build them from the folder, the current preset ticked.
    EXPECT_EQ (describe (content()->allRows),
               describe (PresetMenuRules::buildMenuRows (PresetMenuRules::groupPresetEntries (editor->presetEntries), "User/U2")));
    EXPECT_TRUE (describe (content()->allRows).contains ("1:User/U2* "));
    EXPECT_TRUE (content()->canDeleteCurrent);

    // Collapsing "Factory" leaves 10 rows: the box shrinks to 288 px, its corner where it was. A
    // click during the fade-in too: the fade must not put the opening size back when it ends.
    ASSERT_TRUE (juce::Desktop::getInstance().getAnimator().isAnimating (box()));
    content()->toggleFolder ("Factory");
    EXPECT_EQ (box()->getBounds(), juce::Rectangle<int> (expectedTopLeft.x, expectedTopLeft.y, 406, 288));

    // The box lays itself out again after it opens; the delayed re-placements keep its corner.
    pump (300);
    ASSERT_NE (box(), nullptr);
    EXPECT_EQ (box()->getBounds(), juce::Rectangle<int> (expectedTopLeft.x, expectedTopLeft.y, 406, 288));
    EXPECT_EQ (content()->anchorPosition, expectedTopLeft);
    EXPECT_FLOAT_EQ (box()->getAlpha(), 1.0f);

    // Opening it again, after the fade.
    content()->toggleFolder ("Factory");
    EXPECT_EQ (box()->getBounds(), juce::Rectangle<int> (expectedTopLeft.x, expectedTopLeft.y, 406, 400));
    content()->toggleFolder ("Factory");
    pump (20);
    EXPECT_EQ (box()->getBounds(), juce::Rectangle<int> (expectedTopLeft.x, expectedTopLeft.y, 406, 288));

    // The folder stays collapsed in the next opening of this editor.
    editor->closePresetMenu();
    pump (20);
    editor->showPresetMenu();
    ASSERT_NE (box(), nullptr);
    EXPECT_EQ (box()->getHeight(), 288);
}

TEST_F (PresetMenuShown, ToggleClosesAndBlocksReopeningBrieflyOtherClosesDoNot)
{
    // The A/B state menu gives way to the preset menu.
    editor->showStateMenu (0, editor->slotAButton);
    ASSERT_NE (editor->stateMenu.getComponent(), nullptr);
    editor->togglePresetMenu();
    EXPECT_EQ (editor->stateMenu.getComponent(), nullptr);
    editor->closePresetMenu();
    pump (30);

    editor->togglePresetMenu();
    juce::Component::SafePointer<juce::CallOutBox> first (box());
    ASSERT_NE (first, nullptr);

    editor->togglePresetMenu();
    EXPECT_EQ (box(), nullptr);
    pump (30);
    EXPECT_EQ (first, nullptr) << "the closed box was not deleted";
    EXPECT_FALSE (hoverLocked());

    // Within 220 ms the toggle opens nothing (a click on the display closing the box also
    // reaches the display).
    editor->togglePresetMenu();
    EXPECT_EQ (box(), nullptr);

    const auto closedAt = juce::Time::getMillisecondCounter();
    while (juce::Time::getMillisecondCounter() - closedAt < RyxAudioProcessorEditor::presetMenuReopenBlockMs + 10)
        pump (10);

    editor->togglePresetMenu();
    ASSERT_NE (box(), nullptr);

    // Closing through a load blocks nothing.
    ASSERT_TRUE (editor->loadPresetByName ("User/U4"));
    EXPECT_EQ (box(), nullptr);
    EXPECT_FALSE (hoverLocked());
    editor->togglePresetMenu();
    EXPECT_NE (box(), nullptr);

    // The editor goes with its menu open: the box goes with it.
    juce::Component::SafePointer<juce::CallOutBox> open (box());
    editor.reset();
    pump (30);
    EXPECT_EQ (open, nullptr);
}

TEST_F (PresetMenuShown, RowsLoadSaveAndDelete)
{
    editor->showPresetMenu();
    ASSERT_NE (content(), nullptr);
    content()->onPresetChosen ("User/U3");
    EXPECT_EQ (activeName(), "User/U3");
    EXPECT_FLOAT_EQ (getPlain (ParameterIds::ryxDriveDb), 3.0f);
    pump (30);
    EXPECT_EQ (box(), nullptr);

    editor->showPresetMenu();
    ASSERT_NE (content(), nullptr);
    content()->onSave();
    ASSERT_NE (topNameDialog(), nullptr);
    EXPECT_EQ (topNameDialog()->textEditor.getText(), "U3");
    pump (30);
    EXPECT_EQ (box(), nullptr);
    dismissDialogs();

    editor->showPresetMenu();
    ASSERT_NE (content(), nullptr);
    content()->onDelete();
    EXPECT_EQ (topMessage(), "Delete Preset | Are you sure you want to permanently delete\n\"User/U3\"?");
    dismissDialogs();

    // With a factory preset live, the menu offers no delete.
    ASSERT_TRUE (editor->loadPresetByName ("Factory/F1"));
    editor->showPresetMenu();
    ASSERT_NE (content(), nullptr);
    EXPECT_FALSE (content()->canDeleteCurrent);
}
