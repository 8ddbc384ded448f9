#pragma once
// The pictures the mini map and the overview draw from: the mini-map picture and
// the overview picture (made by the renderer), the small picture shown when no
// map mode is on (the whole map shrunk to the panel), the player box and the
// players' icons. All live on the display's DirectDraw object.
class TDirectDraw;

void MakeMapPanelPictures(TDirectDraw* dd);
// Shrinks the mini-map picture anew into the small picture.
void RenewMiniMapSmallPicture();
// The DirectDraw object took the pictures with it: forget them.
void ForgetMapPanelPictures();
