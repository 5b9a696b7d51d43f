// The dialogs of the commands on whole title lines, Keep One Column and Number Titles.

#include "win32/KeepColumnDialog.h"
#include "win32/NumberTitlesDialog.h"
#include "win32/Unit1.h"

std::optional<morvane::KeepColumnChoice> TForm1::AskKeepColumn(
    const morvane::KeepColumnDialog& dialog) {
    return ::AskKeepColumn(window_, dialog);
}

std::optional<morvane::NumberingChoice> TForm1::AskNumbering(
    const morvane::NumberTitlesDialog& dialog, const std::vector<std::string>& lines) {
    return ::AskNumbering(window_, dialog, lines);
}
