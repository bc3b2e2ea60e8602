#pragma once
// Hangs the weighing screens on the library's life cycle.
struct LibraryHooks;
void LigaPesagem(LibraryHooks& hooks);
