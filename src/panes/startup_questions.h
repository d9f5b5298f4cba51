#pragma once

#include "data/discovery.h"

namespace lumbrix {

/// Puts the questions of the search for the game to the user, in dialogs.
StartupQuestions PromptedQuestions();

} // namespace lumbrix
