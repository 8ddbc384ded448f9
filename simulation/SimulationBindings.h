#pragma once
// Binds the world's bindings and what the simulation provides to the outcall
// tables. The program's start-up reaches it through BindGameOutcalls.
void BindSimulationOutcalls();
