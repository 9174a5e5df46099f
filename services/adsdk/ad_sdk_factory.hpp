#pragma once
// Picks the ad network backend for an SDK key.
#include <functional>
#include <memory>
#include <string>

#include "services/adsdk/ad_sdk.hpp"

using AdSdkFactory = std::function<std::shared_ptr<AdSdk>(const std::string& sdkKey)>;

// The sandbox for a "sandbox:..." key; null for any other key, since this
// build links no real network (the service then counts as not configured).
std::shared_ptr<AdSdk> CreateAdSdk(const std::string& sdkKey);
