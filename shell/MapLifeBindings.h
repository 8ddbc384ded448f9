#pragma once
// Binds what the map view, the start-up and the main loop call of the map's life
// (sprite objects, animals, weather fields, cannon shots, ambient sounds), of the
// end sequence and of the small side-panel actions.
void BindMapLife();
