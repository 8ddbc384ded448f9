#pragma once
// The pictures of the main window's panels and buttons, loaded at start-up into
// the form's strips and cell images, and the three sprite collections of the map
// loaded into the form's image lists.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

// Where a picture goes: the background of a panel, a strip shared by images, or
// the own strip of one image.
enum class TInterfaceTarget : uint8_t { Panel, PicClip, OwnStrip };

struct TInterfaceBitmap {
  const char* File;    // below the graphics folder
  const char* Target;  // component name on the main window
  TInterfaceTarget Kind;
  uint16_t Rows, Columns;  // 0: the loader leaves the grid at one cell
};

// In load order: the .dxg collections come after the first 24 pictures, the
// option bars are redrawn before the last one.
constexpr int32_t InterfaceBitmapCount = 28;
extern const std::array<TInterfaceBitmap, InterfaceBitmapCount> InterfaceBitmaps;
constexpr int32_t InterfaceBitmapsBeforeCollections = 24;
constexpr int32_t InterfaceBitmapsBeforeBars = 27;

// The picture collections and the image lists they fill.
struct TInterfaceCollection {
  const char* File;
  const char* ImageList;
};
extern const std::array<TInterfaceCollection, 3> InterfaceCollections;

class TMainForm;
class TDIB;
class TUiClip;
class TDXImageList;

// The image lists of the main window that the picture collections go into.
extern TDXImageList DXILBauSpr;   // building shadows, by building type
extern TDXImageList DXILLSPRSHD;  // map-object shadows, by map-object kind
extern TDXImageList DxLandMoveS;  // shadows of the moving sprites

// Loads every picture of the table into its strip or image (the grid as the table
// says), the collections into the image lists, and sets the first cells and
// pages. A missing or unreadable file raises EResourceError naming it.
void LoadInterfaceBitmaps(TMainForm& form);
// The parts of the load that touch pictures: one table entry's picture as read
// from its file (the caller draws it where it goes and drops it), and the three
// collections into the image lists.
std::unique_ptr<TDIB> LoadInterfacePicture(const std::string& path);
void LoadInterfaceCollections();
// A picture below the graphics folder into a strip of rows x columns cells; a
// missing file, or one the grid does not divide, raises EResourceError naming it.
void LoadStripPicture(TUiClip& strip, const char* file, uint16_t rows, uint16_t columns);
