#pragma once
// The PNG pictures compiled in as resources (win32/Resources.h), for drawing with AlphaBlend.

#include <windows.h>

// The picture as a 32-bit bitmap with premultiplied alpha, or null when it cannot be read. COM
// must be set up on the calling thread.
HBITMAP LoadPicture(int resourceId);

// Draws bitmap stretched over target, blending its transparent parts.
void DrawPicture(HDC target, HBITMAP bitmap, const RECT& where);
