// Skeleton until the activity is built.
#include "writing/Writing.h"
#include "shell/AppRoot.h"

namespace sc::app {

Writing::Writing(AppRoot& root)
    : m_root(root)
{
}

void Writing::install() { }

}

namespace sc::app {
void Writing::set_up_scratch_reveal() { }
}
