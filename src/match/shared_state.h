#pragma once
// The shared match state as one record (for the trace), and its reset to the values the
// program starts with (for tests).

#include <nlohmann/json.hpp>

// Every shared field, named "Class.field" (as in "GameController.score").
nlohmann::json sharedStateJson();
// Puts every shared field back to its initial value.
void resetSharedState();
