/*
 * Shows an icon beside a wrapping text and colours both from the current theme. applyTheme runs at
 * construction and again whenever the theme or the parent changes, as the colours are looked up
 * from the widget itself.
 */
#include "ui/screens/settings/allergy_info_box.h"

#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace quillmere {

namespace {

constexpr int kIconSize = 22;

} // namespace

AllergyInfoBox::AllergyInfoBox(const QString& text, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("allergyInfoBox"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(kIconSize, kIconSize);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    m_text = new QLabel(text, this);
    // Plain text keeps characters such as "<" in a translation from being read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    // Must come after both labels are created, since it sets the icon's pixmap.
    applyTheme();
}

bool AllergyInfoBox::event(QEvent* event)
{
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange)
        applyTheme();
    return QFrame::event(event);
}

// The selectors depend on the object name set in the constructor. The icon is rendered anew
// because a style sheet's text colour does not tint a pixmap.
void AllergyInfoBox::applyTheme()
{
    const std::optional<ThemeData> theme = themeOf(this);
    const AppColors colors = appColors(this);
    const QColor fill = theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh;
    const QColor ink = theme ? theme->colorScheme.onPrimaryContainer : colors.ink;
    setStyleSheet(QStringLiteral("#allergyInfoBox { background: %1; border-radius: 12px; }"
                                 " #allergyInfoBox QLabel { background: transparent; color: %2; }")
                      .arg(WidgetTheme::css(fill), WidgetTheme::css(ink)));
    m_icon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/info_outlined.svg"), kIconSize, ink, devicePixelRatioF()));
}

} // namespace quillmere

#include "moc_allergy_info_box.cpp"
