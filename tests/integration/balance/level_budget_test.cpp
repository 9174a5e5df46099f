#include "integration/balance/game_fixture.hpp"
