#pragma once
// The view-command keys of the keyboard poll: B the build menu, S the statistics,
// I the next info view, the digits (and virtual key 10) the jumps to the local
// player's houses.

// `pressed` answers whether a key went down since the last poll.
void PollViewCommandKeys(bool (*pressed)(int));
