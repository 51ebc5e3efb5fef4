// The one list of the app's modules.
#pragma once

namespace sc::app {

class AppRoot;

// Adopts the shared services and every activity into the root (not yet installed).
void add_modules(AppRoot&);

}
