/*
 * Puts text into labels, message boxes and tool tips so that markup in it appears as typed.
 * Widgets with a text format are switched to plain text before the text is set; tool tips get
 * escaped text instead.
 */
#include "ui/widgets/plain_text.h"

#include <QColor>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

namespace quillmere {

void setPlainText(QLabel& label, const QString& text)
{
    label.setTextFormat(Qt::PlainText);
    label.setText(text);
}

QLabel* plainTextLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    setPlainText(*label, text);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

void setPlainText(QMessageBox& box, const QString& text, const QString& informativeText)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // The informative text follows the box's text format.
    box.setInformativeText(informativeText);
}

QString plainToolTip(const QString& text)
{
    // Escaping wraps the text in markup, so an empty one is returned as is to keep meaning no tool
    // tip.
    if (text.isEmpty()) return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

} // namespace quillmere
