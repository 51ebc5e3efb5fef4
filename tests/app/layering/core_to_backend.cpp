// The app's core including a concrete service: this must not build (the core runs on the platform's interfaces,
// and each host links the services it builds).
#include "app/App.h"
#include "platform/simulated/SimulatedAds.h"
