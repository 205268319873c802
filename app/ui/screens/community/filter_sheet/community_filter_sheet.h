#pragma once

#include "services/community/community_tag_item.h"
#include "utils/debounce_timer.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace quillmere {

class AdaptiveDraggableSheet;
class AdaptiveSheet;
class CommunityService;
class FilterRow;
class FlowLayout;

// The community feed's filter sheet: a pending copy of the feed's tags and images-only flag,
// trending tags for the feed shown (asked once per opening; the curated tags when there are
// none), a tag search 350 ms after the text last changed, and a live count of what the pending
// copy would show 300 ms after it last changed, read from the same feed request the feed sends,
// its search query included. Every search and count carries a generation; an answer that is not
// the latest is dropped. Only the apply button hands the pending copy back; Clear and every
// other way out leave the feed alone. Server texts are plain text. Owned by its sheet; GUI thread.
class CommunityFilterSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityFilterSheet)

public:
    enum class BrowseMode { recipes, cookbooks };
    // What the feed is showing when the sheet opens.
    struct State {
        BrowseMode browseMode = BrowseMode::recipes;
        QStringList tags;
        bool hasImages = false;
        QString sort = QStringLiteral("recent");
        QString query;
    };
    // What apply hands back.
    struct Choice {
        QStringList tags;
        bool hasImages = false;
    };
    using TimerFactory = std::function<std::unique_ptr<DebounceTimer>(int intervalMs)>;

    static constexpr int kSearchDelayMs = 350;
    static constexpr int kCountDelayMs = 300;

    // `timers` makes the search and count waits; unset, real ones.
    CommunityFilterSheet(const CommunityService& community, State state, std::function<void(Choice)> onApply,
        TimerFactory timers = {}, QWidget* parent = nullptr);

    const QStringList& pendingTags() const { return m_pendingTags; }
    bool pendingHasImages() const { return m_pendingImages; }
    bool isSearchMode() const { return !m_searchText.isEmpty(); }
    bool isSearching() const { return m_searching; }
    bool isCounting() const { return m_counting; }
    std::optional<qint64> count() const { return m_count; }
    // The tags the list offers now: the search results, the trending tags or the curated ones.
    QList<CommunityTagItem> shownTags() const;
    QList<FilterRow*> tagRows() const;
    FilterRow* imagesRow() const { return m_imagesRow; }
    QList<QPushButton*> stripChips() const;
    QLineEdit* searchField() const { return m_search; }
    // The strip, the search and the list: draggable as a bottom sheet, scrolling in a dialog.
    AdaptiveDraggableSheet* body() const { return m_body; }
    QLabel* sectionLabel() const { return m_section; }
    QLabel* notFoundLabel() const { return m_notFound; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* applyButton() const { return m_apply; }

    // What the controls do.
    void onSearchChanged(const QString& text);
    void toggleTag(const QString& tag);
    void toggleImages();
    void clear();
    void apply();

private:
    static QCoro::Task<void> loadTrending(QPointer<CommunityFilterSheet> self, BrowseMode mode);
    static QCoro::Task<void> search(QPointer<CommunityFilterSheet> self, QString text, quint64 generation);
    static QCoro::Task<void> countNow(QPointer<CommunityFilterSheet> self, quint64 generation);
    void refreshCount();
    void refreshStrip();
    void refreshList();
    void refreshApply();

    const CommunityService& m_community;
    State m_state;
    std::function<void(Choice)> m_onApply;
    QStringList m_pendingTags;
    bool m_pendingImages = false;
    QList<CommunityTagItem> m_trending;
    QString m_searchText;
    QList<CommunityTagItem> m_results;
    bool m_searching = false;
    quint64 m_searchGeneration = 0;
    std::optional<qint64> m_count;
    bool m_counting = false;
    quint64 m_countGeneration = 0;
    std::unique_ptr<DebounceTimer> m_searchTimer;
    std::unique_ptr<DebounceTimer> m_countTimer;

    QWidget* m_stripScroll = nullptr;
    QWidget* m_strip = nullptr;
    QLayout* m_stripRow = nullptr;
    AdaptiveDraggableSheet* m_body = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_section = nullptr;
    QStackedWidget* m_listArea = nullptr;
    QWidget* m_spinner = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QLabel* m_notFound = nullptr;
    FilterRow* m_imagesRow = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_apply = nullptr;
};

// Opens the sheet over the window of `parent` for the feed's `state`; `onApply` runs once, with
// the pending choice, only when the user applies it. Gives the sheet (null without a window).
AdaptiveSheet* showCommunityFilterSheet(QWidget* parent, const CommunityService& community,
    CommunityFilterSheet::State state, std::function<void(CommunityFilterSheet::Choice)> onApply,
    CommunityFilterSheet::TimerFactory timers = {});

} // namespace quillmere
