/*
 * Makes a uniquely named folder and points HOME at it; the destructor deletes that folder, and an
 * empty folder string means there is nothing to delete.
 */
#include "TemporaryHome.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

TemporaryHome::TemporaryHome ([[maybe_unused]] const std::string& prefix)
{
   #if ! defined (_WIN32)
    std::error_code error;
    const auto temporary = std::filesystem::temp_directory_path (error);
    auto pattern = ((error ? std::filesystem::path ("/tmp") : temporary) / (prefix + "-XXXXXX")).string();

    // mkdtemp fills in the X's in place, so pattern names a real folder only once this succeeds.
    if (mkdtemp (pattern.data()) == nullptr)
        return;

    folder = pattern;
    setenv ("HOME", folder.c_str(), 1);
    // The user's config folder follows XDG_CONFIG_HOME before HOME.
    unsetenv ("XDG_CONFIG_HOME");
   #endif
}

TemporaryHome::~TemporaryHome()
{
    std::error_code ignored;

    if (! folder.empty())
        std::filesystem::remove_all (folder, ignored);
}
