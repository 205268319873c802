/*
 * Draws one section of the settings list, a header over a card of rows, and applies a search
 * result to a whole layout of such sections. The card and its border are plain widgets: the
 * section watches both through an event filter and paints the fill beneath the rows and the border
 * above them. SettingsRowViews::show sets the visibility of the rows first and then lets the
 * sections work out from their rows whether they stay.
 */
#include "ui/screens/settings/settings_section_view.h"

#include "theme/theme_context.h"
#include "theme/theme_data.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/row_card_paint.h"
#include "ui/widgets/touch_group_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// A widget for which no theme is found counts as light.
bool isDarkUnder(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme && theme->brightness == Brightness::dark;
}

QWidget* wideSectionHeader(const QString& icon, const QString& title, QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 20, 16, 8);
    row->setSpacing(6);
    const auto outline = [](const AppColors& c) { return c.inkMuted; };
    row->addWidget(new IconView(icon, 14, outline, header), 0, Qt::AlignVCenter);
    row->addWidget(new ElidedLabel(title, TextLook(11, 600, 0.8, {}, true), outline, 1, header), 1);
    return header;
}

} // namespace

SettingsSectionView::SettingsSectionView(Look look, const QString& icon, const QString& title,
    const std::vector<QWidget*>& rows, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_title(title)
    , m_rows(rows)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (look == Look::Touch)
        m_header = new TouchGroupLabel(title, this);
    else
        m_header = wideSectionHeader(icon, title, this);
    column->addWidget(m_header);

    auto* inset = new QVBoxLayout;
    const int side = look == Look::Touch ? 16 : 12;
    inset->setContentsMargins(side, 0, side, 0);
    m_card = new QWidget(this);
    auto* stack = new QVBoxLayout(m_card);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(1); // the divider's line
    // The card becomes the parent of the rows and deletes them with itself; m_rows keeps plain
    // pointers for painting and for the visibility check.
    for (QWidget* row : m_rows) {
        row->setParent(m_card);
        stack->addWidget(row);
    }
    inset->addWidget(m_card);
    column->addLayout(inset);
    // Created after the rows so that it lies above them. It is in no layout and gets its size from
    // the event filter. Without the mouse attribute it would take the clicks meant for the rows.
    m_border = new QWidget(m_card);
    m_border->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_card->installEventFilter(this);
    m_border->installEventFilter(this);
}

void SettingsSectionView::setHeaderShown(bool shown)
{
    m_header->setVisible(shown);
}

bool SettingsSectionView::isHeaderShown() const
{
    // isHidden reads the header's own flag, so the answer stays true while the section or its page
    // is off screen; isVisible would be false there.
    return !m_header->isHidden();
}

// Tests isHidden because the rows of a hidden section are not visible either: with isVisible, a
// section hidden once would not come back.
void SettingsSectionView::refreshVisibility()
{
    bool any = false;
    for (const QWidget* row : m_rows)
        any = any || !row->isHidden();
    setVisible(any);
    // When one row replaces another the card can keep its size, so no resize would bring the
    // repaint.
    m_card->update();
}

double SettingsSectionView::radius() const
{
    return m_look == Look::Touch ? 12 : 16;
}

// The event is passed on after painting, and Qt paints children after their parent, so the rows
// land on top of the card's fill.
bool SettingsSectionView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_card && event->type() == QEvent::Resize) {
        m_border->setGeometry(m_card->rect());
        m_border->raise();
    } else if (watched == m_card && event->type() == QEvent::Paint) {
        paintRowCard(m_card, m_rows, look());
    } else if (watched == m_border && event->type() == QEvent::Paint) {
        paintRowCardBorder(m_border, look());
    }
    return QWidget::eventFilter(watched, event);
}

RowCardLook SettingsSectionView::look() const
{
    const AppColors colors = appColors(this);
    if (m_look == Look::Touch)
        return {colors.canvas, withOpacity(colors.ink, 0.09), ChromeTones::of(this).hairline, radius(), 52, 1};
    const bool dark = isDarkUnder(this);
    const QColor line = withOpacity(colors.border, dark ? 0.3 : 0.5);
    return {dark ? colors.surfaceHigh : colors.surface, line, line, radius(), 56, 0.5};
}

void SettingsRowViews::show(const QList<VisibleSettingsSection>& visible) const
{
    // A row is shown when some visible section lists its id; an empty list hides all rows and,
    // through the loop below, all sections.
    for (const auto& [id, row] : rows) {
        bool shown = false;
        for (const VisibleSettingsSection& section : visible)
            shown = shown || section.entries.contains(id);
        row->setVisible(shown);
    }
    // Has to come after the rows, since refreshVisibility reads their new state.
    for (const auto& [id, section] : sections)
        section->refreshVisibility();
}

} // namespace quillmere

#include "moc_settings_section_view.cpp"
