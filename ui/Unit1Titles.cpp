// The dialogs of the commands on whole title lines, Keep One Column and Number Titles, and text
// pasted into the titles, checked before it comes in.

#include "ui/KeepColumnDialog.h"
#include "ui/NumberTitlesDialog.h"
#include "ui/TitleEditor.h"
#include "ui/Unit1.h"

void TForm1::CheckPastedTitles() {
    static_cast<TitleEditor*>(RichEdit1)->CheckInsertedText(
        [this](const QString& text) { return logic_.MayPasteTitles(text.toStdString()); },
        [this](const QString& text) { logic_.TitlesPasted(text.toStdString()); });
}

std::optional<morvane::KeepColumnChoice> TForm1::AskKeepColumn(
    const morvane::KeepColumnDialog& dialog) {
    return ::AskKeepColumn(this, dialog);
}

std::optional<morvane::NumberingChoice> TForm1::AskNumbering(
    const morvane::NumberTitlesDialog& dialog, const std::vector<std::string>& lines) {
    return ::AskNumbering(this, dialog, lines);
}
