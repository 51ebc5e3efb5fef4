// The counting quiz of "Scene_8".
#pragma once

namespace sc::app {

class AppRoot;

class Quiz {
public:
    explicit Quiz(AppRoot&);
    void install();

private:
    AppRoot& m_root;
};

}
