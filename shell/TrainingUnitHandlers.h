#pragma once
// The main window's handlers of the training buttons and of the unit page, by the
// names the window's description binds them with.
#include "components/FormLoader.h"

void AddTrainingAndUnitHandlers(THandlerTable& t);
