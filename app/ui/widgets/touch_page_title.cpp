/*
 * Wraps an ElidedLabel in a layout without margins and keeps the height at the label's own. The
 * colour is passed as a function of the app colours rather than as a fixed value.
 */
#include "ui/widgets/touch_page_title.h"

#include "theme/app_theme.h"
#include "ui/widgets/elided_label.h"

#include <QVBoxLayout>

namespace quillmere {

TouchPageTitle::TouchPageTitle(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const TextLook largeTitle{24.0, 600, -0.3, AppTheme::displayFamily()};
    m_label = new ElidedLabel(title, largeTitle, [](const AppColors& c) { return c.ink; }, 1, this);
    layout->addWidget(m_label);
}

} // namespace quillmere

#include "moc_touch_page_title.cpp"
