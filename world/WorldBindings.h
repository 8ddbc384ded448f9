#pragma once
// Binds what the world itself provides to the outcall tables of the layers above
// it: uncovering the map and the view's blinking marks. The program's start-up
// reaches it through BindGameOutcalls.
void BindWorldOutcalls();
