// SDL wakes a thread waiting for events by sending a message to the app's window through a second connection to
// the X server. When an event arrives during the wait and the app then closes its window at once (the exit panel's
// "yes"), the server may take the window's destruction before that message, answer it with BadWindow, and Xlib's
// default handler would end the app with status 1 as it shuts down. Such an answer is expected and harmless.
#pragma once

namespace sc::app {

// Treats a BadWindow answer to a sent event as expected; every other X error goes to the handler that was there
// before. Call before SDL's video starts: SDL keeps the handler it finds and puts it back as it quits, before its
// second connection closes and reads the answer. Does nothing in a build without Xlib.
void tolerate_late_wakeups();

}
