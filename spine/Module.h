// The one interface through which an activity or a shared service joins the app: it binds its entry actions,
// clip classes and frame actions on the root, registers its fields for the driver and the first values it
// gives on every home entry.
#pragma once

namespace sc::app {

class AppRoot;

class Module {
public:
    virtual ~Module() = default;
    virtual void install(AppRoot&) = 0;
};

}
