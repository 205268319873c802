/*
 * Builds a plain-text label and sets its colour once more through a style sheet.
 */
#include "ui/screens/community/community_label.h"

#include "ui/widgets/plain_text.h"

#include <QLabel>

namespace quillmere {

QLabel* communityLabel(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent)
{
    QLabel* label = plainTextLabel(text, pixelSize, bold ? QFont::Bold : QFont::Normal, color, parent);
    // HexArgb keeps the colour's alpha, which the default name() leaves out.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
    return label;
}

} // namespace quillmere
