// Creates the whole app (content, stage, root) on a set of platform services, and runs its ticks.
#pragma once

#include "engine/Content.h"
#include "engine/Stage.h"
#include "platform/Platform.h"
#include "shell/AppRoot.h"
#include "shell/Settings.h"

#include <memory>

namespace sc::app {

// The content folder: the one given, else $STARCOUNT_ASSETS, else the installed or build-tree folder.
std::string find_assets_folder(std::string const& given);

class Host {
public:
    // Launches the app on loaded content: the start-up frame's action has run when this returns.
    static std::unique_ptr<Host> launch(Content, Platform, Settings);
    ~Host();

    void tick() { m_stage->tick(); }
    Stage& stage() { return *m_stage; }
    AppRoot& root() { return *m_root; }
    Content const& content() const { return m_content; }
    Platform& platform() { return m_platform; }

private:
    Host(Content, Platform);
    Content m_content;
    Platform m_platform;
    std::unique_ptr<Stage> m_stage;
    std::shared_ptr<AppRoot> m_root;
};

}
