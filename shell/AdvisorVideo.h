#pragma once
// The advisor's video in the mini-map panel: opened with a remark or the typed
// "video" command, one frame each tick into the video picture, closed at its end,
// when the panel shows the maps again.
#include <cstdint>

// Opens advisor video `video` (VIDEO\Video<n>.avi) unless one is open; false when
// none could be opened (the message on stderr).
bool OpenVideoStream(int32_t video);
// Decodes the next frame into the video picture; false when there is none.
bool NextVideoFrame();
void CloseVideoStream();
// The last decoded frame onto the screen's back surface, over the mini map.
void DrawVideoFrame();

// An advisor's remark: the video shown in the panel, the speech on channel 0. The
// panel is the video's at once; the files are opened by the next StepAdvisorVideo.
void PlayAdvisorVideo(int32_t video, int32_t speech);
// One tick of a shown video, after the tick's step: a remark's video opened and its
// speech started, then the next frame, or at its end the panel back to the maps.
void StepAdvisorVideo();
