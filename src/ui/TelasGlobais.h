#pragma once
// The screens that live from load to unload (the lookup dialog and the error screen) and the
// error handler, hung on the library's life cycle.
struct LibraryHooks;

void LigaTelasGlobais(LibraryHooks& hooks);
