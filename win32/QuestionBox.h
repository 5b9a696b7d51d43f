#pragma once
// A question with buttons of its own, as the recovery offer at start asks it.

#include <windows.h>

#include <cstddef>

#include "core/Platform.h"

// Shows it modal, centred over owner, and returns the index of the button pressed: Enter presses
// the focused button (at first the default one), Esc and the close box the escape button.
std::size_t AskQuestion(HWND owner, const morvane::Question& question);
