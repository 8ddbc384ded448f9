#pragma once
// Binds the layers below and what the renderer provides to the outcall tables.
// The program's start-up reaches it through BindGameOutcalls.
void BindGraphicsOutcalls();
