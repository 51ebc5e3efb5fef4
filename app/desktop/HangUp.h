// A hang-up (the session that started the app went away) ends the app as a quit request does. SDL turns SIGINT and
// SIGTERM into quit requests itself; SIGHUP is only noted, and the window's loop looks.
#pragma once

namespace sc::app {

void take_hang_ups();
bool has_hung_up();

}
