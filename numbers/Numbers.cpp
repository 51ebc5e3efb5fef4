// Skeleton until the activity is built.
#include "numbers/Numbers.h"
#include "shell/AppRoot.h"

namespace sc::app {

Numbers::Numbers(AppRoot& root)
    : m_root(root)
{
}

void Numbers::install() { }

}

namespace sc::app {
void Numbers::add_star_burst(Point) { }
void Numbers::drop_gift() { }
}
