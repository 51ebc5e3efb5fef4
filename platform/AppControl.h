// Control over the app's own life and window: quitting, and asking for full screen.
#pragma once

namespace sc {

enum class Fullscreen { Off, On };

class AppControl {
public:
    virtual ~AppControl() = default;
    // Ends the app; the main loop stops after the current tick.
    virtual void quit() = 0;
    virtual bool has_quit() const = 0;
    // Asks the host for full screen or a window. The host may keep what its own user chose (a command-line
    // option, a key), and a host without windows only notes the wish.
    virtual void set_fullscreen(Fullscreen) = 0;
    // Whether asking for full screen can do anything here (a browser may have no full screen for a page).
    virtual bool can_fullscreen() const { return true; }
};

}
