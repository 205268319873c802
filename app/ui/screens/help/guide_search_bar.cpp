/*
 * Switches a help page's top bar between a title mode and a search mode by building a whole new
 * header for each. Entering or leaving search flips the mode flag first and then calls rebuild(),
 * which reads the flag, replaces the header and resets the pointers to the widgets of either mode.
 * Those pointers change at every rebuild, so callers have to ask for them again instead of keeping
 * them.
 */
#include "ui/screens/help/guide_search_bar.h"

#include "ui/shell/shell_navigation.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/toolbar_search_field.h"

#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

GuideSearchBar::GuideSearchBar(Parts parts, std::function<void(const QString&)> onQueryChanged, QWidget* parent)
    : QWidget(parent), m_parts(std::move(parts)), m_onQueryChanged(std::move(onQueryChanged))
{
    setObjectName(QStringLiteral("guideSearchBar"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

QWidget* GuideSearchBar::closeButton() const
{
    return m_field ? m_field->clearButton() : nullptr;
}

void GuideSearchBar::setTitle(const QString& title, const QString& searchTooltip)
{
    if (title == m_parts.title && searchTooltip == m_parts.searchTooltip)
        return;
    // Stored in both modes: a tooltip changed during a search shows once leaving it builds the
    // normal header.
    m_parts.title = title;
    m_parts.searchTooltip = searchTooltip;
    // The field keeps its text and focus; only its hint follows the language.
    if (m_field)
        m_field->setPlaceholderText(title + QStringLiteral("..."));
    else
        rebuild();
}

void GuideSearchBar::enterSearch()
{
    if (m_searching)
        return;
    m_searching = true;
    rebuild();
}

void GuideSearchBar::leaveSearch()
{
    if (!m_searching)
        return;
    m_searching = false;
    rebuild();
    // Sent after the rebuild, so the listener already finds the bar in normal mode, and sent even
    // when the field was empty.
    m_onQueryChanged(QString());
}

void GuideSearchBar::rebuild()
{
    if (m_header) {
        // Hidden at once so that the layout gives it no room beside the new header; the deletion
        // waits for the event loop, as one of its widgets may still be handling an event.
        m_header->hide();
        m_header->deleteLater();
    }
    // Cleared before either branch, so the accessors give null for the other mode's widgets and do
    // not point into the old header.
    m_searchButton = nullptr;
    m_leaveButton = nullptr;
    m_field = nullptr;
    PageHeader::Parts parts;
    if (m_searching) {
        // Deferred: the click that got here is still being delivered to the button.
        m_leaveButton = new ToolbarIconButton(QStringLiteral(":/icons/arrow_back.svg"), QString(),
            [this] { QTimer::singleShot(0, this, &GuideSearchBar::leaveSearch); }, {});
        m_leaveButton->setObjectName(QStringLiteral("leaveSearchButton"));
        m_field = new ToolbarSearchField(m_parts.title + QStringLiteral("..."), m_onQueryChanged, {{}, true, -1});
        m_field->setObjectName(QStringLiteral("guideSearchField"));
        m_field->setFrame(false);
        auto* titleRow = new QWidget;
        auto* row = new QHBoxLayout(titleRow);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        row->addWidget(m_leaveButton);
        row->addWidget(m_field, 1);
        parts.titleView = titleRow;
    } else {
        parts.title = m_parts.title;
        if (m_parts.backButton)
            parts.backButton = new HeaderBackButton(guardedBackFrom);
        m_searchButton = new ToolbarIconButton(QStringLiteral(":/icons/search.svg"), m_parts.searchTooltip,
            [this] { QTimer::singleShot(0, this, &GuideSearchBar::enterSearch); }, {});
        m_searchButton->setObjectName(QStringLiteral("enterSearchButton"));
        parts.actions.push_back(m_searchButton);
        // Runs at every rebuild in normal mode, including a title change, so a builder has to make
        // a new widget on each call.
        for (const ActionBuilder& build : m_parts.actions)
            parts.actions.push_back(build(nullptr));
    }
    auto* header = new PageHeader(std::move(parts), this);
    m_header = header;
    m_layout->addWidget(header);
    // Comes last because the field was made without a parent, and focus has to go to a widget
    // already inside the bar.
    if (m_field)
        m_field->setFocus(Qt::OtherFocusReason);
}

} // namespace quillmere

#include "moc_guide_search_bar.cpp"
