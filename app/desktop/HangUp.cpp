// The SIGHUP handler: it only notes the signal.
#include "app/desktop/HangUp.h"

#include <csignal>

namespace sc::app {

namespace {

// Keeps a hang-up as a flag that is never cleared; a signal handler may write a volatile
// sig_atomic_t while the program runs.
volatile std::sig_atomic_t hung_up = 0;

extern "C" void note_hang_up(int) { hung_up = 1; }

}

void take_hang_ups()
{
    struct sigaction action {};
    action.sa_handler = note_hang_up;
    sigemptyset(&action.sa_mask);
    // Restartable system calls cut short by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
}

bool has_hung_up() { return hung_up != 0; }

}
