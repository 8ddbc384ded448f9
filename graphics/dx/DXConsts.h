#pragma once
// The message texts of the component library. Templates are filled with
// platform::Format; the nouns go into the %s templates. The texts are the library's
// own and stay exactly as they are, spelling included.

// Nouns
inline constexpr const char* NounDirectDraw = "DirectDraw";
inline constexpr const char* NounDirect3DRetained = "Direct3D RetainedMode";
inline constexpr const char* NounDirectSound = "DirectSound";
inline constexpr const char* NounClipper = "Clipper";
inline constexpr const char* NounSurface = "Surface";
inline constexpr const char* NounPrimarySurface = "Primary Surface";
inline constexpr const char* NounSoundBuffer = "Sound Buffer";
inline constexpr const char* NounPrimaryBuffer = "Primary Buffer";

// Templates and messages
inline constexpr const char* MsgNotMade = "%s not made";
inline constexpr const char* MsgStreamNotOpen = "Stream not opend";
inline constexpr const char* MsgWaveStreamNotSet = "WaveStream not set";
inline constexpr const char* MsgCannotMake = "%s cannot be made";
inline constexpr const char* MsgCannotInitialize = "%s cannot be initialized";
inline constexpr const char* MsgCannotLock = "%s cannot be locked";
inline constexpr const char* MsgNotLoaded = "%s not loaded";
inline constexpr const char* MsgFormNotFound = "Form not found";
inline constexpr const char* MsgNeedsVersion6 = "Necessary since DirectX 6";
inline constexpr const char* Msg3DDeviceNotFound = "3D device not found";
inline constexpr const char* MsgDisplayModeNotChanged = "Display mode cannot be changed (%dx%d %dbit)";
inline constexpr const char* MsgBadDIB = "DIB is invalid";
inline constexpr const char* MsgBadBitCount = "Bitcount in invalid (%d)";
inline constexpr const char* MsgBadPixelFormat = "PixelFormat in invalid";
inline constexpr const char* MsgBadWave = "Wave is invalid";
inline constexpr const char* MsgBadDisplayBitCount = "It should be either of 8 or 16 or 24 or 32";
inline constexpr const char* MsgBadWaveFormat = "Format is invalid";
inline constexpr const char* MsgStreamAlreadyOpen = "Stream has already been opened";
