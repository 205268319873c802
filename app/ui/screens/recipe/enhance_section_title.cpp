/*
 * Shows a section heading as a bold 17 pixel label above a one pixel rule; both are children of
 * the widget, which keeps no pointers to them, so the text is fixed once it is constructed.
 */
#include "ui/screens/recipe/enhance_section_title.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmere {

EnhanceSectionTitle::EnhanceSectionTitle(const QString& text, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 6);
    column->setSpacing(4);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("enhanceSectionTitle"));
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(17);
    label->setFont(font);
    column->addWidget(label);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFixedHeight(1);
    column->addWidget(rule);
}

} // namespace quillmere

#include "moc_enhance_section_title.cpp"
