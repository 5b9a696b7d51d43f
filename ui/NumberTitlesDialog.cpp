/*
 * Shows the numbering fields with a live preview and returns the choice when accepted. Control
 * runs in a loop: a changed field calls Changed, which gathers all fields into a choice and has
 * WithChoice make a new model, and Show then writes that model back to the fields. The model, not
 * the widgets, holds the state, so the final choice is read from it.
 */
#include "ui/NumberTitlesDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/FixedDialog.h"
#include "window/KeepColumn.h"

namespace {

// Returns its argument with its type kept, so calls can be nested inside the layout code.
template <typename Widget>
Widget* Named(Widget* widget, const char* name, const QString& accessibleName) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

// Both bounds can be chosen. The casts are needed because a spin box counts in int; as no lower
// bound passed here is negative, the values convert back to std::size_t unchanged.
QSpinBox* NumberBox(const char* name, const char* label, std::size_t least, std::size_t most) {
    auto* box = Named(new QSpinBox, name, label);
    box->setRange(static_cast<int>(least), static_cast<int>(most));
    return box;
}

// The dialog's fields, drawn from the model and forwarding each change to it.
class NumberingForm {
public:
    // The layouts hand the widgets to the dialog, which deletes them; the form keeps plain
    // pointers. The connections capture this, so the form must stay in place and alive while the
    // dialog runs.
    NumberingForm(QDialog& dialog, morvane::NumberTitlesDialog model,
                  const std::vector<std::string>& lines)
        : model_(std::move(model)), lines_(lines) {
        auto* column = new QVBoxLayout(&dialog);
        const QString scope = QString::fromStdString(model_.scope);
        column->addWidget(Named(new QLabel(scope), "ScopeLabel", scope));

        auto* fields = new QFormLayout;
        style_ = Named(new QComboBox, "StyleBox", morvane::kNumberStyleLabel);
        // Items follow the order of kNumberStyles, so an item's index is also its index in that
        // array. Changed and Show both rely on this.
        for (const morvane::StyleOption& option : morvane::kNumberStyles)
            style_->addItem(option.label);
        start_ = NumberBox("StartBox", morvane::kNumberStartLabel, 0, morvane::kLargestStart);
        width_ = NumberBox("DigitsBox", morvane::kNumberWidthLabel, 1, morvane::kWidestDigits);
        season_ = NumberBox("SeasonBox", morvane::kNumberSeasonLabel, 0, morvane::kLargestSeason);
        AddRow(*fields, "StyleLabel", morvane::kNumberStyleLabel, *style_);
        AddRow(*fields, "StartLabel", morvane::kNumberStartLabel, *start_);
        AddRow(*fields, "DigitsLabel", morvane::kNumberWidthLabel, *width_);
        // This label alone is kept, because it has to be hidden together with its field.
        seasonLabel_ = AddRow(*fields, "SeasonLabel", morvane::kNumberSeasonLabel, *season_);
        column->addLayout(fields);

        column->addWidget(Named(new QLabel(morvane::kNumberPreviewLabel), "PreviewLabel",
                                morvane::kNumberPreviewLabel));
        preview_ = Named(new QLabel, "PreviewText", "");
        // A title that contains markup is previewed as its plain characters.
        preview_->setTextFormat(Qt::PlainText);
        column->addWidget(preview_);
        column->addStretch(1);

        auto* buttons = Named(new QDialogButtonBox, "Buttons", "");
        QPushButton* number =
            Named(buttons->addButton(morvane::kNumberButton, QDialogButtonBox::AcceptRole),
                  "NumberButton", morvane::kNumberButton);
        Named(buttons->addButton(morvane::kCancelButton, QDialogButtonBox::RejectRole),
              "CancelButton", morvane::kCancelButton);
        number->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        column->addWidget(buttons);

        // Fills the fields from the model before any change is connected, so opening the dialog
        // does not count as a change.
        Show();
        QObject::connect(style_, &QComboBox::currentIndexChanged, &dialog, [this] { Changed(); });
        for (QSpinBox* box : {start_, width_, season_})
            QObject::connect(box, &QSpinBox::valueChanged, &dialog, [this] { Changed(); });
        style_->setFocus();
    }

    morvane::NumberingChoice Choice() const { return model_.choice; }

private:
    // The buddy link lets a mnemonic in the label's text move the focus to the field.
    QLabel* AddRow(QFormLayout& fields, const char* name, const char* text, QWidget& field) {
        auto* label = Named(new QLabel(text), name, text);
        label->setBuddy(&field);
        fields.addRow(label, &field);
        return label;
    }

    // Reads every field, not just the one that changed, so one handler serves them all. The season
    // is read even while its box is hidden, and so keeps its value.
    void Changed() {
        morvane::NumberingChoice choice;
        choice.style =
            morvane::kNumberStyles[static_cast<std::size_t>(style_->currentIndex())].style;
        choice.start = static_cast<std::size_t>(start_->value());
        choice.width = static_cast<std::size_t>(width_->value());
        choice.season = static_cast<std::size_t>(season_->value());
        // The old model is moved in and replaced by the result, so nothing may use model_ between
        // the two.
        model_ = morvane::WithChoice(std::move(model_), choice, lines_);
        Show();
    }

    // Draws the whole model, whichever part of it changed, so the fields, the season's visibility
    // and the preview agree afterwards.
    void Show() {
        const morvane::NumberingChoice& choice = model_.choice;
        // Without the blockers, the first setter that altered a value would call Changed while
        // later fields still held old values, and that mixture would replace the model. Signals
        // resume when the function returns.
        const QSignalBlocker quietStyle(style_), quietStart(start_), quietWidth(width_),
            quietSeason(season_);
        for (std::size_t i = 0; i < std::size(morvane::kNumberStyles); ++i) {
            if (morvane::kNumberStyles[i].style == choice.style)
                style_->setCurrentIndex(static_cast<int>(i));
        }
        start_->setValue(static_cast<int>(choice.start));
        width_->setValue(static_cast<int>(choice.width));
        season_->setValue(static_cast<int>(choice.season));
        season_->setVisible(model_.seasonShown);
        seasonLabel_->setVisible(model_.seasonShown);
        const QString preview = QString::fromStdString(model_.preview);
        preview_->setText(preview);
        preview_->setAccessibleName(preview);
    }

    morvane::NumberTitlesDialog model_;
    // Held by reference and read again on each change, so the caller's lines must outlive the
    // form; AskNumbering's do, as it waits for the dialog to close.
    const std::vector<std::string>& lines_;
    QComboBox* style_;
    QSpinBox* start_;
    QSpinBox* width_;
    QSpinBox* season_;
    QLabel* seasonLabel_;
    QLabel* preview_;
};

}  // namespace

std::optional<morvane::NumberingChoice> AskNumbering(QWidget* parent,
                                                     const morvane::NumberTitlesDialog& model,
                                                     const std::vector<std::string>& lines) {
    // Declared before the form, so the form is destroyed first and the widgets it points to
    // outlive it.
    QDialog dialog(parent);
    SetUpFixedDialog(dialog, "NumberTitlesDialog", morvane::kNumberTitlesCaption,
                     morvane::kNumberTitlesWindow);
    const NumberingForm form(dialog, model, lines);
    // Cancelling drops the form's own copy of the model with all changes made to it; the caller's
    // model is untouched.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return form.Choice();
}
