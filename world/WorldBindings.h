#pragma once
// Binds what the world itself provides to the outcall tables of the layers above
// it: uncovering the map, the view's blinking marks, the market's prices and the
// info page and build menu. The program's start-up
// reaches it through BindGameOutcalls.
void BindWorldOutcalls();
