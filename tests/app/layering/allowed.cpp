// A library that links the numbers activity reaches its headers and those of the services below it.
#include "numbers/Numbers.h"
#include "rewards/Rewards.h"
