#pragma once
// What a player reads when the session layer refuses or fails: German words for
// what happened, not the layer's own description (which stays on stderr).
#include <string>

#include "platform/WinTypes.h"

std::string SessionResultText(platform::HRESULT result);
