#pragma once
// Sets the side-panel controls that mirror world settings from the loaded or new
// world, once the world is ready.
void ApplyStateToPanelImages();
