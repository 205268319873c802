#pragma once

#include <QString>

class QLabel;
class QMessageBox;

namespace quillmere {

// Texts shown by these helpers are never read as rich text. Catalogue messages carry names,
// titles and errors from users and servers; a QLabel left on Qt::AutoText would render any
// markup in them (and load the images it points at).

// Sets the label to plain text and shows `text` in it.
void setPlainText(QLabel& label, const QString& text);

// The same for a message box's main and informative texts.
void setPlainText(QMessageBox& box, const QString& text, const QString& informativeText = {});

// A tool tip that shows `text` literally; Qt reads tool tips as rich text when they look like
// markup, so the text goes in escaped.
QString plainToolTip(const QString& text);

} // namespace quillmere
