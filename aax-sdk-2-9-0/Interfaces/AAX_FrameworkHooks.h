// What the plug-in framework's side of the module supplies to the library besides its effect
// description (GetEffectDescriptions, AAX_Init.h). The AAX module defines these; a build of the
// library without a framework (its tests) supplies its own.
#pragma once

#include <functional>

/** Called by ACFStartup: starts what the framework needs running while the host uses the module
    (on Linux, a thread that dispatches the framework's messages). Repeated calls change nothing. */
void AAX_FrameworkStartup();

/** Called by ACFShutdown: stops what AAX_FrameworkStartup started. */
void AAX_FrameworkShutdown();

/** Runs view work of a GUI object (creating, attaching, detaching or deleting its view) on the
    host's calling thread, in whatever way the framework's views may be touched from there. */
void AAX_FrameworkRunViewWork (const std::function<void()>& work);
