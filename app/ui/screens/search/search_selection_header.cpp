/*
 * Shows the selection count and turns two buttons into callbacks. The owner pushes numbers in
 * through setCounts(), which also decides whether the text button selects or deselects; a click
 * changes nothing here and relies on the owner to push new counts. Colours are looked up from the
 * widget's theme, for the button on theme or parent changes and for the tint at each paint.
 */
#include "ui/screens/search/search_selection_header.h"

#include "l10n/app_localizations.h"
#include "theme/app_colors.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace quillmere {

namespace {

const TextLook k_selectionCount{14.0, 600};

} // namespace

SearchSelectionHeader::SearchSelectionHeader(std::function<void()> onClose, std::function<void()> onSelectAll,
    std::function<void()> onDeselectAll, QWidget* parent)
    : QWidget(parent), m_onSelectAll(std::move(onSelectAll)), m_onDeselectAll(std::move(onDeselectAll))
{
    setObjectName(QStringLiteral("searchSelectionHeader"));
    setMaximumWidth(720);
    const auto l10n = AppLocalizations::of(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 12, 6);
    row->setSpacing(8);
    // The close callback is moved into the button, which is why just the other two are kept as
    // members.
    m_close = new ToolbarIconButton(QStringLiteral(":/icons/close.svg"), l10n->closeLabel(), std::move(onClose), {},
        this);
    row->addWidget(m_close);
    // The label is made without a parent; adding it to this widget's layout gives it one.
    m_count = new ElidedLabel(QString(), k_selectionCount, [](const AppColors& c) { return c.ink; });
    row->addWidget(m_count, 1);
    m_all = new QPushButton(this);
    m_all->setObjectName(QStringLiteral("searchSelectAll"));
    m_all->setFlat(true);
    m_all->setCursor(Qt::PointingHandCursor);
    // One connection serves both roles, because the flag is read at the click and not when
    // connecting.
    connect(m_all, &QPushButton::clicked, this, [this] {
        if (m_allSelected)
            m_onDeselectAll();
        else
            m_onSelectAll();
    });
    row->addWidget(m_all);
    styleButton();
}

void SearchSelectionHeader::setCounts(qsizetype selected, qsizetype total)
{
    const auto l10n = AppLocalizations::of(this);
    m_count->setText(l10n->selectAllBar(qint64(selected), qint64(total)));
    // With 5 of 5 selected the button deselects, with 3 of 5 it selects the rest. Counts of 0 and
    // 0 are equal as well.
    m_allSelected = selected == total;
    m_all->setText(m_allSelected ? l10n->communityDeselectAllRecipes() : l10n->communitySelectAllRecipes());
}

bool SearchSelectionHeader::event(QEvent* event)
{
    // Colours are resolved through the widget, so a new parent can bring a different theme just as
    // a theme change does.
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange)
        styleButton();
    return QWidget::event(event);
}

// A text button in the accent colour, as a plain text button reads on a tint.
void SearchSelectionHeader::styleButton()
{
    const QString accent = appColors(this).accent.name();
    const QString sheet = QStringLiteral(
        "QPushButton { background: transparent; color: %1; border: none; padding: 4px 8px; min-height: 28px; "
        "font-weight: 600; }").arg(accent);
    // Setting a style sheet makes Qt restyle the button, so an identical one is not applied again.
    if (m_all->styleSheet() != sheet)
        m_all->setStyleSheet(sheet);
}

void SearchSelectionHeader::paintEvent(QPaintEvent*)
{
    const std::optional<ThemeData> theme = themeOf(this);
    // A missing theme or an invalid container colour falls back to the accent, so the bar still
    // gets a tint.
    const QColor container = theme && theme->colorScheme.primaryContainer.isValid()
        ? theme->colorScheme.primaryContainer
        : appColors(this).accent;
    QPainter painter(this);
    painter.fillRect(rect(), withOpacity(container, 0.3));
}

} // namespace quillmere

#include "moc_search_selection_header.cpp"
