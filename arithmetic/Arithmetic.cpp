// Skeleton until the activity is built.
#include "arithmetic/Arithmetic.h"
#include "shell/AppRoot.h"

namespace sc::app {

Arithmetic::Arithmetic(AppRoot& root)
    : m_root(root)
{
}

void Arithmetic::install() { }
void Arithmetic::MainAddition() { }
void Arithmetic::MainSubtraction() { }
void Arithmetic::F_scaleXY() { }
void Arithmetic::fl_no(int) { }
void Arithmetic::flAnswer() { }
void Arithmetic::F_The_Anser_True() { }
void Arithmetic::wire_choices() { }
void Arithmetic::detach_flight() { }
void Arithmetic::f_Stickers() { }
void Arithmetic::F_Stickers() { }
void Arithmetic::fl_removesticker(int) { }
void Arithmetic::remove_stickers() { }

}
