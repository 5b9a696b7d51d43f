/*
 * Starts the sound first, since the modal alert would otherwise hold it back.
 */
#include "window/Desktop.h"

namespace morvane {

void ShowAlert(const Alert& alert, ScreenPoint centre, Desktop& desktop) {
    if (alert.withSound) desktop.PlayAlertSound();
    desktop.CentredAlert(alert.kind, alert.text, centre, alert.dx, alert.dy);
}

}  // namespace morvane
