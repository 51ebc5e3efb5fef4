// One activity including another's header: this must not build.
#include "numbers/Numbers.h"
#include "rocket/Rocket.h"
