/*
 * Asks the current ad service to initialize; keeps no state.
 */
#include "ads/InitAds.h"

#include "platform/ads/AdService.h"

void InitAds::onStart() { cc::AdService::current().initialize(); }
