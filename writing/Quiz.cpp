// Skeleton until the activity is built.
#include "writing/Quiz.h"
#include "shell/AppRoot.h"

namespace sc::app {

Quiz::Quiz(AppRoot& root)
    : m_root(root)
{
}

void Quiz::install() { }

}
