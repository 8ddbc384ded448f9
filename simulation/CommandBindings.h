#pragma once
// Binds the operations that movement and combat call outside themselves to the
// network-aware commands, so that their orders and removals follow the single /
// host / client rule. The program runs it once at start.
void BindFigureOutcalls();
