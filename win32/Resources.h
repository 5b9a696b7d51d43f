#pragma once
// The numbers of the program's resources (app/Morvane.rc).

#define MORVANE_PROGRAM_ICON 1
#define MORVANE_RENAME_PICTURE 2

#ifndef RC_INVOKED
inline constexpr int kProgramIconId = MORVANE_PROGRAM_ICON;
inline constexpr int kRenamePictureId = MORVANE_RENAME_PICTURE;
#endif
