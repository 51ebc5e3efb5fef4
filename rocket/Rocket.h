// The rocket game of "Scene_9".
#pragma once

namespace sc::app {

class AppRoot;

class Rocket {
public:
    explicit Rocket(AppRoot&);
    void install();

private:
    AppRoot& m_root;
};

}
