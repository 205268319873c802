/*
 * Shows an icon over a line of hint text, centred by equal stretches above and below, both in one
 * colour taken from the theme. The icon asks for that colour through a callback, while the label
 * has it written into its style sheet. applyTheme() therefore rewrites the sheet and repaints the
 * icon, once at construction and again whenever event() sees a change that could alter the colour.
 */
#include "ui/screens/search/search_hint_state.h"

#include "l10n/app_localizations.h"
#include "theme/app_colors.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/plain_text.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmere {

namespace {

QColor outlineOf(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    // Without a theme, or with its outline unset, the muted ink stands in.
    return theme && theme->colorScheme.outline.isValid() ? theme->colorScheme.outline : appColors(widget).inkMuted;
}

} // namespace

SearchHintState::SearchHintState(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("searchHintState"));
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    m_icon = new IconView(QStringLiteral(":/icons/search.svg"), 64, [this](const AppColors&) { return outlineOf(this); },
        this);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    m_hint = new QLabel(this);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    setPlainText(*m_hint, AppLocalizations::of(this)->searchHint());
    column->addWidget(m_hint, 0, Qt::AlignHCenter);
    column->addStretch();
    applyTheme();
}

bool SearchHintState::event(QEvent* event)
{
    // A new parent can bring a different theme, so it is handled like a theme change. The event
    // still goes on to QWidget afterwards.
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange)
        applyTheme();
    return QWidget::event(event);
}

void SearchHintState::applyTheme()
{
    m_hint->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(WidgetTheme::css(outlineOf(this))));
    m_icon->update();
}

} // namespace quillmere

#include "moc_search_hint_state.cpp"
