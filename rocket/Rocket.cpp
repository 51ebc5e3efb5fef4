// Skeleton until the activity is built.
#include "rocket/Rocket.h"
#include "shell/AppRoot.h"

namespace sc::app {

Rocket::Rocket(AppRoot& root)
    : m_root(root)
{
}

void Rocket::install() { }

}
