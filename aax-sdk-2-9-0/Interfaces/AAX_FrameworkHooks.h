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

/** Runs, on the host's calling thread, work that creates or deletes the framework's objects or
    their views (the effect description, creating an effect or GUI object, initialising and
    uninitialising an effect, building, attaching, detaching and deleting a view, deleting an
    object). Those objects belong to the framework's message thread: the framework runs the work
    while no message of that thread is being handled (where the host's thread is that thread,
    simply at once). Work started inside such work runs at once. */
void AAX_FrameworkRunMessageThreadWork (const std::function<void()>& work);
