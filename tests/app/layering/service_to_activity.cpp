// A service including an activity's header: this must not build.
#include "choices/AnswerChoice.h"
#include "arithmetic/Arithmetic.h"
