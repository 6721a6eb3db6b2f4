#pragma once

#include <string>

/** A fresh HOME for the test process, so that the plug-in's preset folders and factory files land
    in a temporary folder, never in the user's own config; the folder goes again with this object.
    Make it before anything asks for the user's folders. Without JUCE: the AAX test host uses it
    too.

    On Windows the user's folders are the application data folder, which the environment does not
    move (there the Wine prefix is the run's own): nothing is made there. */
class TemporaryHome
{
public:
    /** A new folder named after the prefix in the temporary folder, set as HOME. */
    explicit TemporaryHome (const std::string& prefix);
    ~TemporaryHome();

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

    /** The folder; empty when none was made. */
    const std::string& path() const noexcept { return folder; }

private:
    std::string folder;
};
