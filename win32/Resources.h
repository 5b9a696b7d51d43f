#pragma once
// The resources Morvane.rc compiles into the program: plain numbers, so that the resource compiler
// reads them too.

#define IDI_MORVANE 1        // the program's icon
#define IDR_BANNER_PNG 101   // the About window's banner
#define IDR_RENAME_PNG 102   // the rename button's picture
#define IDR_MORVANE_PNG 103  // the program's picture at 256 x 256
