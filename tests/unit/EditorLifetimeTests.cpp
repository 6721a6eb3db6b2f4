// The editor's end: deleted on another thread that holds the message manager's lock, as JUCE's
// Linux VST3 wrapper deletes it, the editor still shuts its call-out boxes properly; nothing it
// handed out reaches it once it is gone.
#include "EditorFixture.h"

#include <thread>

namespace
{
/** Opens a call-out box inside the editor as the preset and state menus open theirs: drawn with
    the shared call-out look-and-feel, the editor listening to it. */
juce::CallOutBox& openMenuBox (RyxAudioProcessorEditor& editor)
{
    auto content = std::make_unique<juce::Component>();
    content->setSize (160, 128);
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), { 136, 49, 406, 1 }, &editor);
    box.setLookAndFeel (editor.calloutLookAndFeel.get());
    box.addComponentListener (&editor);
    return box;
}

/** Deletes the editor on a new thread, the way the host does: under a MessageManagerLock, while
    this (the message) thread keeps dispatching so that the lock can be granted. `thenUnderTheLock`
    runs on that thread right after, before the message thread can run anything. */
void deleteOnAnotherThreadUnderTheLock (std::unique_ptr<RyxAudioProcessorEditor>& editor,
                                        std::function<void()> thenUnderTheLock)
{
    std::atomic<bool> done { false };
    bool lockedThere = false, messageThreadThere = true;

    std::thread host ([&]
                      {
                          const juce::MessageManagerLock lock;
                          lockedThere = juce::MessageManager::existsAndIsLockedByCurrentThread();
                          messageThreadThere = juce::MessageManager::getInstance()->isThisTheMessageThread();
                          editor.reset();
                          thenUnderTheLock();
                          done = true;
                      });

    for (int i = 0; i < 500 && ! done; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    host.join();
    EXPECT_TRUE (lockedThere);
    EXPECT_FALSE (messageThreadThere);
}
}

class EditorLifetime : public EditorFixture
{
};

TEST_F (EditorLifetime, DeletedUnderTheMessageLockOnAnotherThreadItClosesItsMenus)
{
    const auto modalBefore = juce::ModalComponentManager::getInstance()->getNumModalComponents();
    juce::Component::SafePointer<juce::CallOutBox> preset (&openMenuBox (*editor));
    juce::Component::SafePointer<juce::CallOutBox> state (&openMenuBox (*editor));
    editor->presetMenu = preset.getComponent();
    editor->stateMenu = state.getComponent();
    ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), modalBefore + 2);

    // The editor must shut both boxes itself before it goes: left alone, a box outlives the editor
    // with the editor still registered as its listener, which JUCE calls when it deletes the box.
    const auto callout = editor->calloutLookAndFeel;
    int boxesLeftAsTheyWere = 0;
    deleteOnAnotherThreadUnderTheLock (editor, [&]
                                       {
                                           for (auto* box : { preset.getComponent(), state.getComponent() })
                                               if (box != nullptr && &box->getLookAndFeel() == callout.get())
                                                   ++boxesLeftAsTheyWere;
                                       });
    EXPECT_EQ (boxesLeftAsTheyWere, 0);

    pump (50);
    EXPECT_EQ (preset.getComponent(), nullptr);
    EXPECT_EQ (state.getComponent(), nullptr);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), modalBefore);
}

TEST_F (EditorLifetime, MenusAndDelayedCallsDoNothingOnceTheEditorIsGone)
{
    // A menu box deleted on its own is forgotten by the editor that listens to it.
    juce::Component::SafePointer<juce::CallOutBox> box (&openMenuBox (*editor));
    editor->presetMenu = box.getComponent();
    box->dismiss();
    pump (30);
    EXPECT_EQ (box.getComponent(), nullptr);
    EXPECT_EQ (editor->presetMenu.getComponent(), nullptr);

    // A box that changed visibility schedules a hover release 1 ms later; a change message from
    // the processor schedules an update: neither may reach the deleted editor.
    auto& late = openMenuBox (*editor);
    editor->presetMenu = &late;
    late.setVisible (false);
    processor.setSlotPresetName (0, "User/Late");
    editor.reset();
    pump (50);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    // The processor is still whole and takes a new editor.
    openEditor();
    EXPECT_EQ (editor->slotPresetNames[0], "User/Late");
}
