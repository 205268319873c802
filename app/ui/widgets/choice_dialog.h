#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace quillmere {

// The texts of a two-way question: a text button that answers no and a filled button that
// answers yes.
struct ChoiceDialogParts {
    QString title;
    QString message;
    QString declineLabel;
    QString confirmLabel;
    // The filled button drawn in the error colour, for answers that delete.
    bool destructive = false;
    // An icon (resource path) before the title, in the error colour; none when empty.
    QString icon = {};
    // Under the message, each only when set: a line in bold accent type, then a plain paragraph.
    QString highlight = {};
    QString footnote = {};
};

// Asks the question in a modal dialog over the window of context. Answers false for the text
// button, true for the filled one, and none when the dialog is closed any other way (a click
// outside, Escape, the window going away). GUI thread.
QCoro::Task<std::optional<bool>> askChoice(QWidget* context, ChoiceDialogParts parts);

} // namespace quillmere
