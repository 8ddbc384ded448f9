#pragma once
// Binds what the world itself provides to the outcall tables of the layers above
// it: uncovering the map, the view's blinking marks and the market's prices. The program's start-up
// reaches it through BindGameOutcalls.
void BindWorldOutcalls();
