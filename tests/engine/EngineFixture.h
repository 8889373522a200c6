#pragma once
// Kept so tests that include the fixture by its old place still build.
#include "support/EngineFixture.h"
