#pragma once
// The side panel's and the top bar's background pictures, loaded at every new
// game: the page backgrounds (one per side-panel page that has one, one per
// building page), the top bar's two pages, the top-bar buttons with pictures of
// their own, the statistics bars, and the training buttons' strip in the local
// player's colour.
#include <cstdint>
#include <string>
#include <vector>

#include "components/FormLoader.h"

struct TPanelPicture {
  std::string File;     // below the graphics folder
  const char* Control;  // the image it goes into
  // Where the page-background images lie ("" = the image is one of the window's
  // own controls already); each covers its page from the top left.
  const char* Parent;
  int32_t Page;
  int32_t Width, Height;
};
const std::vector<TPanelPicture>& PanelPictures();

// The background images that lie on the pages of `parent`, as the window's
// description makes them: just after their parent, so that everything else on
// the page lies above them. Their mouse moves feed the status line and edge
// scrolling like every panel control's.
std::vector<TComponentDesc> PanelBackgroundsOf(const std::string& parent);

// The figure strip of the training buttons, per local player 0..3.
const char* FigureStripFile(int32_t localPlayer);
constexpr uint16_t FigureStripRows = 23;

// Loads every picture of the table into its image, as the image's one cell, and
// the figure strip.
// A missing or unreadable file raises EResourceError naming it; what was loaded
// before it stays.
void LoadPanelBitmaps();
