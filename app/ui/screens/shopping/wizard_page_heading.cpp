/*
 * Puts a page's title and subtitle labels into its column; both wizard pages pass an empty
 * subtitle and fill the returned label from their own refresh().
 */
#include "ui/screens/shopping/wizard_page_heading.h"

#include "theme/theme_context.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quillmere {

QLabel* addWizardHeading(QVBoxLayout* column, QWidget* parent, const QString& title, const QString& subtitle)
{
    auto* heading = new QLabel(title, parent);
    heading->setObjectName(QStringLiteral("wizardHeading"));
    heading->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700;"));
    column->addWidget(heading);
    auto* line = new QLabel(subtitle, parent);
    line->setObjectName(QStringLiteral("wizardSubheading"));
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(appColors(parent).inkMuted.name()));
    column->addWidget(line);
    // These 8 pixels come on top of the column's own spacing.
    column->addSpacing(8);
    return line;
}

} // namespace quillmere
