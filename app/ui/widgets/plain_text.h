#pragma once

#include <QFont>
#include <QString>

class QColor;
class QLabel;
class QMessageBox;
class QWidget;

namespace quillmere {

// Texts shown by these helpers are never read as rich text. Catalogue messages carry names,
// titles and errors from users and servers; a QLabel left on Qt::AutoText would render any
// markup in them (and load the images it points at).

// Sets the label to plain text and shows `text` in it.
void setPlainText(QLabel& label, const QString& text);

// A plain-text label in a fixed pixel size, weight and text colour. Font and palette are set on
// the label itself, not through a style sheet, so its metrics are right before it is shown.
QLabel* plainTextLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color, QWidget* parent);

// The same for a message box's main and informative texts.
void setPlainText(QMessageBox& box, const QString& text, const QString& informativeText = {});

// A tool tip that shows `text` literally; Qt reads tool tips as rich text when they look like
// markup, so the text goes in escaped.
QString plainToolTip(const QString& text);

} // namespace quillmere
