#pragma once
// Every event record of the game.

#include "core/events/ad_events.hpp"
#include "core/events/car_events.hpp"
#include "core/events/economy_events.hpp"
#include "core/events/feedback_events.hpp"
#include "core/events/input_events.hpp"
#include "core/events/level_events.hpp"
#include "core/events/navigation_events.hpp"
#include "core/events/scoring_events.hpp"
#include "core/events/service_events.hpp"
