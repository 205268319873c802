/*
 * Edits a pending copy of the feed's filter and hands it back on apply. A control's handler
 * changes the pending state and then calls the refresh methods, which redraw the strip, the list
 * and the apply button from that state. Searches and counts wait on a timer, then run as
 * coroutines that hold a guarded pointer and the generation current when they began; they write to
 * the sheet only if it still lives and that generation is the latest. The refresh methods use the
 * widgets unchecked, so the constructor builds them first.
 */
#include "ui/screens/community/filter_sheet/community_filter_sheet.h"

#include "data/community_tag_data.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/community/community_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/community/filter_sheet/filter_row.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sheet_chrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace filter_sheet_parts {

constexpr int kStripHeight = 36;

// The sheet paints its own surface; its scrolling parts let it show through.
void seeThrough(QScrollArea* scroll)
{
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns on the inner widget's background fill, so this function has to
    // be called after the scroll area has its widget; otherwise the inner part would be opaque.
    if (QWidget* inner = scroll->widget())
        inner->setAutoFillBackground(false);
}

// The 30 × 30 box in front of a tag row: its emoji, or "#".
QLabel* tagBadge(const CommunityTagItem& item, const AppColors& colors, QWidget* parent)
{
    auto* badge = new QLabel(item.emoji && !item.emoji->isEmpty() ? *item.emoji : QStringLiteral("#"), parent);
    badge->setTextFormat(Qt::PlainText);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(30, 30);
    QFont font = badge->font();
    font.setPixelSize(16);
    badge->setFont(font);
    badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 8px;").arg(colors.surfaceHigh.name(), colors.ink.name()));
    return badge;
}

// A curated key as its emoji and name; any other key behind "#".
QString stripLabel(const QString& tag)
{
    if (const CommunityTag* curated = CommunityTagData::find(tag))
        return curated->emoji + u' ' + curated->label;
    return u'#' + tag;
}

} // namespace filter_sheet_parts

using namespace filter_sheet_parts;

CommunityFilterSheet::CommunityFilterSheet(const CommunityService& community, State state, std::function<void(Choice)> onApply,
    TimerFactory timers, QWidget* parent)
    : QWidget(parent), m_community(community), m_state(std::move(state)), m_onApply(std::move(onApply))
{
    setObjectName(QStringLiteral("communityFilterSheet"));
    // Copies the tags without repeats, in order of first appearance. toggleTag removes one match
    // per click, so from a repeated pair one click would leave the tag still pending.
    for (const QString& tag : std::as_const(m_state.tags)) {
        if (!m_pendingTags.contains(tag))
            m_pendingTags.append(tag);
    }
    m_pendingImages = m_state.hasImages;
    if (!timers)
        timers = [](int ms) -> std::unique_ptr<DebounceTimer> { return std::make_unique<QtDebounceTimer>(ms); };
    m_searchTimer = timers(kSearchDelayMs);
    m_countTimer = timers(kCountDelayMs);
    QPointer<CommunityFilterSheet> self(this);
    // Text and generation are read when the wait ends, not when it starts, so the search goes out
    // for the latest text.
    m_searchTimer->setCallback([self] {
        if (self)
            search(self, self->m_searchText, self->m_searchGeneration);
    });
    m_countTimer->setCallback([self] {
        if (self)
            countNow(self, self->m_countGeneration);
    });

    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(8);
    column->addWidget(new SheetHandle(8, 4, this));

    // The strip, the search and the tag list sit in a draggable sheet as a bottom sheet (opening at
    // 55 % of the window, dragged between 35 % and 85 %) and scroll inside the dialog when wide;
    // the images row and the buttons stay below it.
    auto* body = m_body = new AdaptiveDraggableSheet({0.55, 0.35, 0.85, false}, [&](QScrollArea* scroller) {
        // This builder captures by reference and fills the member pointers that refreshStrip and
        // refreshList use at the end of the constructor, so it must have run by then.
        auto* content = new QWidget(scroller);
        content->setObjectName(QStringLiteral("filterSheetBody"));
        content->setAttribute(Qt::WA_TranslucentBackground);
        auto* inner = new QVBoxLayout(content);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(8);
        m_strip = new QWidget(this);
        m_strip->setFixedHeight(kStripHeight);
        m_stripRow = new QHBoxLayout(m_strip);
        m_stripRow->setContentsMargins(16, 0, 16, 0);
        m_stripRow->setSpacing(8);
        auto* stripScroll = new QScrollArea(this);
        stripScroll->setWidget(m_strip);
        stripScroll->setWidgetResizable(true);
        stripScroll->setFrameShape(QFrame::NoFrame);
        stripScroll->setFixedHeight(kStripHeight + 4);
        stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        stripScroll->setObjectName(QStringLiteral("filterStrip"));
        seeThrough(stripScroll);
        inner->addWidget(stripScroll);
        m_stripScroll = stripScroll;

        m_search = new QLineEdit(this);
        m_search->setObjectName(QStringLiteral("filterTagSearch"));
        m_search->setPlaceholderText(l10n->communitySearchTags());
        m_search->addAction(AppIcons::icon(QStringLiteral(":/icons/search.svg"), colors.inkMuted, 18), QLineEdit::LeadingPosition);
        m_search->setClearButtonEnabled(true);
        m_search->setFixedHeight(44);
        m_search->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none; border-radius: 12px; padding: 0 8px; }")
                                    .arg(colors.surfaceHigh.name(), colors.ink.name()));
        auto* searchRow = new QHBoxLayout;
        searchRow->setContentsMargins(16, 0, 16, 0);
        searchRow->addWidget(m_search);
        inner->addLayout(searchRow);
        connect(m_search, &QLineEdit::textChanged, this, &CommunityFilterSheet::onSearchChanged);

        m_section = new QLabel(this);
        m_section->setObjectName(QStringLiteral("filterSection"));
        QFont sectionFont = m_section->font();
        sectionFont.setPixelSize(12);
        sectionFont.setWeight(QFont::DemiBold);
        sectionFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        m_section->setFont(sectionFont);
        m_section->setContentsMargins(16, 4, 16, 0);
        m_section->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
        inner->addWidget(m_section);

        // The pages are the spinner at index 0, the rows at 1 and the not-found text at 2.
        // refreshList selects the rows by number, so the order of the addWidget calls matters.
        m_listArea = new QStackedWidget(this);
        m_spinner = new QWidget(m_listArea);
        auto* spinnerLayout = new QVBoxLayout(m_spinner);
        spinnerLayout->addWidget(new ProgressRing(28, [](const AppColors& c) { return c.accent; }, m_spinner), 0, Qt::AlignCenter);
        m_listArea->addWidget(m_spinner);
        auto* rowsScroll = new QScrollArea(m_listArea);
        rowsScroll->setFrameShape(QFrame::NoFrame);
        rowsScroll->setWidgetResizable(true);
        m_rows = new QWidget(rowsScroll);
        m_rowsLayout = new QVBoxLayout(m_rows);
        m_rowsLayout->setContentsMargins(0, 0, 0, 0);
        m_rowsLayout->setSpacing(0);
        rowsScroll->setWidget(m_rows);
        seeThrough(rowsScroll);
        m_listArea->addWidget(rowsScroll);
        m_notFound = new QLabel(m_listArea);
        m_notFound->setObjectName(QStringLiteral("filterNoTagsFound"));
        m_notFound->setTextFormat(Qt::PlainText);
        m_notFound->setAlignment(Qt::AlignCenter);
        m_notFound->setWordWrap(true);
        m_notFound->setContentsMargins(24, 24, 24, 24);
        m_notFound->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
        m_listArea->addWidget(m_notFound);
        inner->addWidget(m_listArea, 1);
        return content;
    }, this);
    seeThrough(body->scroller());
    column->addWidget(body, 1);

    m_imagesRow = new FilterRow(nullptr, l10n->filterHasPhotosOnly(), l10n->filterHasPhotosOnlySub(), m_pendingImages, this);
    m_imagesRow->setObjectName(QStringLiteral("filterImagesRow"));
    connect(m_imagesRow, &FilterRow::clicked, this, &CommunityFilterSheet::toggleImages);
    column->addWidget(m_imagesRow);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 4, 16, 0);
    buttons->setSpacing(12);
    m_clear = new QPushButton(l10n->actionClear(), this);
    m_clear->setObjectName(QStringLiteral("filterClear"));
    m_clear->setProperty("variant", QStringLiteral("outlined"));
    m_apply = new QPushButton(this);
    m_apply->setObjectName(QStringLiteral("filterApply"));
    for (QPushButton* button : {m_clear, m_apply})
        button->setFixedHeight(48);
    buttons->addWidget(m_clear, 1);
    buttons->addWidget(m_apply, 2);
    column->addLayout(buttons);
    connect(m_clear, &QPushButton::clicked, this, &CommunityFilterSheet::clear);
    connect(m_apply, &QPushButton::clicked, this, &CommunityFilterSheet::apply);

    // refreshList comes before the request, so the curated tags are on show while the trending
    // ones load. A QCoro task starts running at once, so loadTrending needs the finished widgets
    // even before it returns.
    refreshStrip();
    refreshList();
    loadTrending(self, m_state.browseMode);
    refreshCount();
}

// Search results win over trending tags, and those over the curated ones. An empty search result
// is returned as it is, without falling back, so that refreshList can show the not-found text.
QList<CommunityTagItem> CommunityFilterSheet::shownTags() const
{
    if (isSearchMode())
        return m_results;
    if (!m_trending.isEmpty())
        return m_trending;
    QList<CommunityTagItem> curated;
    for (const CommunityTag& tag : CommunityTagData::tags())
        curated.append({tag.tag, tag.label, tag.emoji, 0});
    return curated;
}

QList<FilterRow*> CommunityFilterSheet::tagRows() const
{
    return m_rows->findChildren<FilterRow*>(Qt::FindDirectChildrenOnly);
}

QList<QPushButton*> CommunityFilterSheet::stripChips() const
{
    return m_strip->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
}

// Moves the list into or out of search mode. Text made of blanks alone counts as empty. For other
// text the heading and the spinner change at once, while the request itself waits for the timer.
void CommunityFilterSheet::onSearchChanged(const QString& text)
{
    const QString trimmed = text.trimmed();
    // A newer text makes any answer on its way stale.
    ++m_searchGeneration;
    if (trimmed.isEmpty()) {
        m_searchText.clear();
        m_results.clear();
        m_searching = false;
    } else {
        m_searchText = trimmed;
        m_searching = true;
        m_searchTimer->start();
    }
    refreshList();
}

// Removes the tag if it is pending, otherwise adds it at the end. The rows are re-checked in
// place, not rebuilt: the click may come from one of them, and refreshList deletes rows at once,
// which would destroy the sender during its own signal.
void CommunityFilterSheet::toggleTag(const QString& tag)
{
    if (!m_pendingTags.removeOne(tag))
        m_pendingTags.append(tag);
    refreshStrip();
    for (FilterRow* row : tagRows())
        row->setChecked(m_pendingTags.contains(row->property("tag").toString()));
    refreshCount();
}

void CommunityFilterSheet::toggleImages()
{
    m_pendingImages = !m_pendingImages;
    m_imagesRow->setChecked(m_pendingImages);
    refreshCount();
}

// Empties the pending choice but leaves the sheet open and the search text as it is. The feed
// hears of it only through a later apply.
void CommunityFilterSheet::clear()
{
    m_pendingTags.clear();
    m_pendingImages = false;
    m_imagesRow->setChecked(false);
    refreshStrip();
    for (FilterRow* row : tagRows())
        row->setChecked(false);
    refreshCount();
}

void CommunityFilterSheet::apply()
{
    if (!m_apply->isEnabled())
        return;
    // The waits may still run; their answers find no sheet.
    ++m_searchGeneration;
    ++m_countGeneration;
    // Choice and callback are copied to locals first, so nothing is read from the sheet after
    // finish, and onApply can run even if the sheet is gone by then.
    const Choice choice{m_pendingTags, m_pendingImages};
    std::function<void(Choice)> onApply = m_onApply;
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(true);
    if (onApply)
        onApply(choice);
}

// Asked once per sheet, so there is no generation to compare. An empty answer leaves the curated
// tags in place, and one that arrives during a search does not displace it, because shownTags
// looks at the search first.
QCoro::Task<void> CommunityFilterSheet::loadTrending(QPointer<CommunityFilterSheet> self, BrowseMode mode)
{
    auto asking = self->m_community.getTrendingTags(mode == BrowseMode::recipes ? QStringLiteral("recipes") : QStringLiteral("cookbooks"));
    QList<CommunityTagItem> tags = co_await std::move(asking);
    if (!self)
        co_return;
    self->m_trending = std::move(tags);
    self->refreshList();
}

// Takes the text by value because m_searchText may change while the request runs. If typing raises
// the generation from 3 to 4, the answer asked for with 3 returns without touching anything, and
// the spinner stays until the one for 4 arrives.
QCoro::Task<void> CommunityFilterSheet::search(QPointer<CommunityFilterSheet> self, QString text, quint64 generation)
{
    auto asking = self->m_community.searchTags(text);
    QList<CommunityTagItem> found = co_await std::move(asking);
    if (!self || generation != self->m_searchGeneration)
        co_return;
    self->m_results = std::move(found);
    self->m_searching = false;
    self->refreshList();
}

// Raises the generation now, not when the timer fires, so a count already on its way is dropped
// too. Opening the sheet makes it 1 and a first toggle 2: the answer for 1 is then ignored and
// m_counting stays true until the one for 2 is in.
void CommunityFilterSheet::refreshCount()
{
    ++m_countGeneration;
    m_counting = true;
    m_countTimer->start();
    refreshApply();
}

QCoro::Task<void> CommunityFilterSheet::countNow(QPointer<CommunityFilterSheet> self, quint64 generation)
{
    // The query lives in the coroutine's frame, and state is read only before the awaits, because
    // the sheet it points into may be gone afterwards.
    CommunityService::FeedQuery query;
    const State& state = self->m_state;
    query.page = 1;
    if (!self->m_pendingTags.isEmpty())
        query.tags = self->m_pendingTags;
    query.hasImages = self->m_pendingImages;
    // The feed's own search narrows what apply would show.
    if (!state.query.isEmpty())
        query.query = state.query;
    std::optional<qint64> total;
    if (state.browseMode == BrowseMode::recipes) {
        // The recipe feed is asked for "popular" where the state says "top_rated"; another sort
        // such as "recent" passes unchanged, as do the sorts of the cookbook feed.
        query.sort = state.sort == u"top_rated" ? QStringLiteral("popular") : state.sort;
        auto asking = self->m_community.browseRecipes(query);
        const std::optional<CommunityRecipeFeedResult> answer = co_await std::move(asking);
        if (answer)
            total = answer->total;
    } else {
        query.sort = state.sort;
        auto asking = self->m_community.browse(query);
        const std::optional<CommunityFeedResult> answer = co_await std::move(asking);
        if (answer)
            total = answer->total;
    }
    if (!self || generation != self->m_countGeneration)
        co_return;
    self->m_count = total.value_or(0);
    self->m_counting = false;
    self->refreshApply();
}

void CommunityFilterSheet::refreshStrip()
{
    // A chip may be the one whose click got here.
    for (QPushButton* chip : stripChips()) {
        // Hiding and unparenting take the old chip out of the strip now, while deleteLater keeps
        // it alive until its click handler has returned. That handler also holds the tag that
        // toggleTag received by reference.
        chip->hide();
        chip->setParent(nullptr);
        chip->deleteLater();
    }
    const AppColors colors = appColors(this);
    for (const QString& tag : std::as_const(m_pendingTags)) {
        auto* chip = new QPushButton(stripLabel(tag), m_strip);
        chip->setObjectName(QStringLiteral("filterStripChip"));
        chip->setProperty("tag", tag);
        chip->setLayoutDirection(Qt::RightToLeft);
        chip->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.onAccent, 14));
        chip->setFixedHeight(32);
        chip->setStyleSheet(QStringLiteral("QPushButton { border-radius: 16px; padding: 0 12px; }"));
        chip->setAccessibleName(stripLabel(tag));
        connect(chip, &QPushButton::clicked, this, [this, tag] { toggleTag(tag); });
        m_stripRow->addWidget(chip);
    }
    if (auto* box = qobject_cast<QHBoxLayout*>(m_stripRow)) {
        // The stretch stays last, so chips gather at the start.
        for (int i = box->count() - 1; i >= 0; --i) {
            if (box->itemAt(i)->spacerItem())
                delete box->takeAt(i);
        }
        box->addStretch(1);
    }
    m_stripScroll->setVisible(!m_pendingTags.isEmpty());
}

// Rebuilds the rows and picks the page to show. The order of the checks matters: a running search
// shows the spinner even while older results are still held, and the not-found text needs a
// finished search.
void CommunityFilterSheet::refreshList()
{
    const auto l10n = contextCatalogue(this);
    m_section->setText(isSearchMode() ? l10n->communityPublishTags() : l10n->communityTrending());
    // A layout item does not own its widget, so both are deleted. The closing stretch has no
    // widget, and deleting null does nothing.
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<CommunityTagItem> shown = shownTags();
    if (m_searching) {
        m_listArea->setCurrentWidget(m_spinner);
        return;
    }
    if (shown.isEmpty() && isSearchMode()) {
        m_notFound->setText(l10n->communityNoTagsFound(m_searchText));
        m_listArea->setCurrentWidget(m_notFound);
        return;
    }
    const AppColors colors = appColors(this);
    for (const CommunityTagItem& item : shown) {
        auto* row = new FilterRow(tagBadge(item, colors, m_rows), item.displayName,
            item.useCount > 0 ? l10n->recipeCount(item.useCount) : QString(), m_pendingTags.contains(item.tagName), m_rows);
        row->setProperty("tag", item.tagName);
        const QString tag = item.tagName;
        connect(row, &FilterRow::clicked, this, [this, tag] { toggleTag(tag); });
        m_rowsLayout->addWidget(row);
    }
    m_rowsLayout->addStretch(1);
    m_listArea->setCurrentIndex(1);
}

// Disables the button only after a finished count of 0. While a count runs the button stays
// enabled with the last number, or 0 before the first answer. With 12 counted and a tag toggled it
// keeps 12 until the new total arrives, and a total of 0 then disables it.
void CommunityFilterSheet::refreshApply()
{
    const auto l10n = contextCatalogue(this);
    const bool noMatches = m_count && *m_count == 0 && !m_counting;
    m_apply->setText(noMatches ? l10n->filterNoMatches() : l10n->filterApply(m_count.value_or(0)));
    m_apply->setEnabled(!noMatches);
}

AdaptiveSheet* showCommunityFilterSheet(QWidget* parent, const CommunityService& community,
    CommunityFilterSheet::State state, std::function<void(CommunityFilterSheet::Choice)> onApply,
    CommunityFilterSheet::TimerFactory timers)
{
    if (!parent || !parent->window())
        return nullptr;
    // Copies state, onApply and timers but holds community by reference, as the sheet itself does,
    // so the service has to outlive the sheet.
    const SheetContentBuilder builder = [&community, state, onApply, timers](QWidget* host) -> QWidget* {
        auto* sheet = new CommunityFilterSheet(community, state, onApply, timers, host);
        // The minimum height is for the dialog form; in a bottom sheet the draggable body takes
        // its height as a share of the window.
        if (!SheetPresentation::isBottomSheetOf(host))
            sheet->setMinimumHeight(560);
        return sheet;
    };
    return showAdaptiveSheet(parent, builder);
}

} // namespace quillmere

#include "moc_community_filter_sheet.cpp"
