// The parts of the editor driver that need the X server: the display, the plug-in's X window, real
// input through xdotool and pictures through ImageMagick's import.
#include "EditorDriver.h"

#include "XWindowTree.h"

#include <utility>

namespace EditorDriver
{
bool hasDisplay()
{
    return XWindowTree::displayAvailable();
}

// Splits PATH at the colons and skips empty entries. A match means only that a file of this name
// exists in one of the folders, not that it can be run.
bool hasTool (const juce::String& name)
{
    for (const auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
        if (folder.isNotEmpty() && juce::File (folder).getChildFile (name).existsAsFile())
            return true;

    return false;
}

unsigned long HostedEditor::frameWindow() const
{
    return (unsigned long) (juce::pointer_sized_uint) frameHandle();
}

// When several nested windows are viewable and have the host's size, the last one listed wins.
// Returns 0 when none fits, which is the value waitUntilShown polls against.
unsigned long HostedEditor::editorWindow() const
{
    const auto size = hostSize();
    unsigned long found = 0;
    bool first = true;

    // The frame itself comes first and has the same size: only its descendants count.
    for (const auto& w : XWindowTree::windowAndDescendants (frameWindow()))
    {
        // The exchange stands first in the condition so that the flag drops on the first entry
        // whatever its state. Behind the other tests, a frame that failed one of them would leave
        // the flag set and a real descendant would be skipped in its place.
        if (! std::exchange (first, false) && w.viewable && w.width == size.getWidth() && w.height == size.getHeight())
            found = w.id;
    }

    return found;
}

bool HostedEditor::waitUntilShown (int timeoutMs)
{
    if (! pumpUntil ([this] { return editorWindow() != 0; }, timeoutMs))
        return false;

    // This settling time comes on top of timeoutMs.
    pump (300);
    return true;
}

//==============================================================================
juce::String XInput::windowArg() const
{
    return juce::String ((juce::int64) window);
}

// Each call is one xdotool process whose chained commands run in order. The wake and pump rounds
// follow even when the tool failed, and the result tells only how the tool fared, not whether the
// editor reacted.
bool XInput::run (juce::StringArray arguments)
{
    arguments.insert (0, "xdotool");
    const auto ok = runWhilePumping (arguments);

    for (int i = 0; i < 6; ++i)
    {
        XWindowTree::wake (window);
        pump (20);
    }

    return ok;
}

bool XInput::moveTo (juce::Point<int> p)
{
    return run ({ "mousemove", "--window", windowArg(), juce::String (p.x), juce::String (p.y) });
}

bool XInput::click (juce::Point<int> p, int button)
{
    return run ({ "mousemove", "--window", windowArg(), juce::String (p.x), juce::String (p.y),
                  "sleep", "0.05", "click", juce::String (button) });
}

bool XInput::doubleClick (juce::Point<int> p)
{
    return run ({ "mousemove", "--window", windowArg(), juce::String (p.x), juce::String (p.y),
                  "sleep", "0.05", "click", "--repeat", "2", "--delay", "80", "1" });
}

// Leaves the button down until release is called. As release does not move the pointer, the button
// comes up wherever the pointer then is.
bool XInput::press (juce::Point<int> p, int button)
{
    return run ({ "mousemove", "--window", windowArg(), juce::String (p.x), juce::String (p.y),
                  "sleep", "0.05", "mousedown", juce::String (button) });
}

bool XInput::release (int button)
{
    return run ({ "mouseup", juce::String (button) });
}

bool XInput::drag (juce::Point<int> from, juce::Point<int> to, int steps, int button)
{
    juce::StringArray args { "mousemove", "--window", windowArg(), juce::String (from.x), juce::String (from.y),
                             "sleep", "0.05", "mousedown", juce::String (button) };

    // At least one step, so that the pointer reaches the end point before the button comes up.
    steps = juce::jmax (1, steps);
    for (int i = 1; i <= steps; ++i)
    {
        // Multiplying before dividing makes the last step land exactly on the end point. From (10,
        // 10) to (20, 40) in 3 steps the stops are (13, 20), (16, 30) and (20, 40).
        const auto p = from + (to - from) * i / steps;
        args.addArray ({ "sleep", "0.02", "mousemove", "--window", windowArg(), juce::String (p.x), juce::String (p.y) });
    }

    args.addArray ({ "sleep", "0.05", "mouseup", juce::String (button) });
    return run (args);
}

bool XInput::type (const juce::String& text)
{
    return run ({ "type", "--delay", "40", text });
}

bool XInput::key (const juce::String& keyName)
{
    return run ({ "key", "--delay", "40", keyName });
}

bool screenshot (unsigned long window, const juce::File& png)
{
    png.getParentDirectory().createDirectory();
    // An old picture must go first, or its size would pass for a new one in the check below.
    png.deleteFile();
    return runWhilePumping ({ "import", "-silent", "-window", juce::String ((juce::int64) window), png.getFullPathName() })
           && png.getSize() > 0;
}

juce::File screenshotFolder()
{
    // A variable set at run time wins over the folder compiled in; an empty one counts as unset.
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("RYX_SCREENSHOT_DIR", {});
    return juce::File (fromEnvironment.isNotEmpty() ? fromEnvironment : juce::String (RYX_SCREENSHOT_DIR));
}
}
