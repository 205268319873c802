/*
 * Places a list, a handle and one detail pane by hand, without a QLayout. Resizes, drags and new
 * panes all end in relayout(), which chooses one or two panes and takes the widths from split().
 * The splitter's callbacks lead to drag(), persist() and reset(). The width the user chose
 * (m_userWidth) is kept apart from the one shown (m_lastMaster), so a narrow window squeezes the
 * list without losing the choice.
 */
#include "ui/layouts/master_detail_layout.h"

#include "platform/preference_store.h"
#include "ui/layouts/detail_placeholder.h"
#include "ui/layouts/pane_splitter.h"
#include "ui/shell/app_shell.h"
#include "utils/diagnostics.h"
#include "utils/responsive.h"

#include <algorithm>
#include <cmath>

namespace quillmere {

MasterDetailLayout::Split MasterDetailLayout::split(double available, std::optional<double> userWidth,
    const Widths& widths)
{
    // The list's own minimum wins over the detail's. With the default widths, 1000 px lets the
    // list grow to 560 and 820 px to 380; 600 px gives 160, raised to 260, which leaves the detail
    // 331. With no user width, 1000 px splits into 340 and 651.
    const double largest = std::clamp(available - widths.minDetail, widths.minMaster, widths.maxMaster);
    const double master = std::clamp(userWidth.value_or(widths.initialMaster), widths.minMaster, largest);
    const int masterPx = int(std::lround(master));
    return {masterPx, std::max(0, int(available) - masterPx - PaneSplitter::kWidth)};
}

MasterDetailLayout::MasterDetailLayout(PreferenceStore& store, QString layoutId, QWidget* master, QWidget* parent,
    Widths widths)
    : QWidget(parent), m_store(store), m_layoutId(std::move(layoutId)), m_widths(widths), m_master(master)
{
    setObjectName(QStringLiteral("master-detail"));
    m_master->setParent(this);
    m_splitter = new PaneSplitter({[this](double dx) { drag(dx); }, [this] { persist(); }, [this] { reset(); }}, this);
    m_defaultPlaceholder = new DetailPlaceholder(this);
    // Read at once: the store answers from memory, so no drag can come before the saved width.
    const PreferenceRead<double> saved = m_store.readDouble(preferenceKey());
    if (saved.ok() && saved.value)
        m_userWidth = *saved.value;
    relayout();
}

QString MasterDetailLayout::preferenceKey() const
{
    return QStringLiteral("master_detail_width_") + m_layoutId;
}

void MasterDetailLayout::setDetail(QWidget* detail)
{
    // deleteLater() lets a detail that is replaced from its own event handler finish first.
    // Passing the same widget again must not delete it.
    if (m_detail && m_detail != detail)
        m_detail->deleteLater();
    m_detail = detail;
    if (detail)
        detail->setParent(this);
    relayout();
}

void MasterDetailLayout::setPlaceholder(QWidget* placeholder)
{
    if (m_placeholder && m_placeholder != placeholder)
        m_placeholder->deleteLater();
    m_placeholder = placeholder;
    if (placeholder)
        placeholder->setParent(this);
    relayout();
}

void MasterDetailLayout::setWindowWidthOverride(std::optional<double> width)
{
    m_windowWidthOverride = width;
    relayout();
}

int MasterDetailLayout::masterWidth() const
{
    return m_twoPane ? m_lastMaster : width();
}

QWidget* MasterDetailLayout::detailPane() const
{
    // Both pointers are QPointers: a pane deleted elsewhere reads as null here, and the next
    // choice takes its place.
    if (m_detail)
        return m_detail;
    if (m_placeholder)
        return m_placeholder;
    return m_defaultPlaceholder;
}

void MasterDetailLayout::resizeEvent(QResizeEvent*)
{
    relayout();
}

void MasterDetailLayout::relayout()
{
    const double windowWidth = m_windowWidthOverride.value_or(window()->width());
    std::optional<double> content;
    if (const std::optional<ShellMetrics> metrics = ShellMetrics::of(this))
        content = metrics->contentWidth;
    m_twoPane = Responsive::useTwoPane(ResponsiveContext{windowWidth, double(window()->height()), content});
    QWidget* detail = detailPane();
    for (QWidget* pane : {static_cast<QWidget*>(m_detail), static_cast<QWidget*>(m_placeholder), m_defaultPlaceholder}) {
        if (pane && pane != detail)
            pane->hide();
    }
    if (!m_twoPane) {
        m_splitter->hide();
        detail->hide();
        m_master->setGeometry(rect());
        m_master->show();
        return;
    }
    const Split s = split(width(), m_userWidth, m_widths);
    m_lastMaster = s.master;
    m_master->setGeometry(0, 0, s.master, height());
    m_splitter->setGeometry(s.master, 0, PaneSplitter::kWidth, height());
    detail->setGeometry(s.master + PaneSplitter::kWidth, 0, s.detail, height());
    m_master->show();
    m_splitter->show();
    detail->show();
}

void MasterDetailLayout::drag(double dx)
{
    const double largest = std::clamp(width() - m_widths.minDetail, m_widths.minMaster, m_widths.maxMaster);
    // Starts from the width shown, not the chosen one: with 560 chosen but 380 shown in an 820 px
    // layout, 10 px to the left gives 370 at once, where 560 - 10 would still be cut to 380.
    m_userWidth = std::clamp(m_lastMaster + dx, m_widths.minMaster, largest);
    relayout();
}

void MasterDetailLayout::persist()
{
    // A press and release without movement also ends here; with no width chosen, the initial one
    // is not stored as the user's.
    if (!m_userWidth)
        return;
    const PreferenceWriteResult written = m_store.write(PreferenceChange::set(preferenceKey(), *m_userWidth));
    if (!written.ok)
        logLine(u"MasterDetail", QStringLiteral("Width not saved: ") + written.error);
}

void MasterDetailLayout::reset()
{
    // Set to the initial width rather than cleared, because persist() skips an empty width and the
    // old value would stay in the store.
    m_userWidth = m_widths.initialMaster;
    relayout();
    persist();
}

} // namespace quillmere

#include "moc_master_detail_layout.cpp"
