#pragma once
// The screens that live from load to unload (the lookup dialog and the error screen) and the
// error handler, hung on the library's life cycle; at LibExit they go with every screen still open.
struct LibraryHooks;

void LigaTelasGlobais(LibraryHooks& hooks);
