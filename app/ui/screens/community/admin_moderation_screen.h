#pragma once

#include "ui/screens/community/moderation_queue_card.h"
#include "utils/debounce_timer.h"
#include "utils/json.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quillmere {

class AdminService;
class AppContext;
class Clock;
class ModerationStatChip;
class ToolbarIconButton;

// The moderation panel: the four queues that wait for an administrator (publications to
// review, reports of publications, flags, reports of accounts) as cards with two decisions
// each. Every decision is one request; while it runs its card is busy, a failure leaves the
// panel as it was with its toast, and a success reloads the panel. Loads may overlap: the one
// started last decides what shows. A queue that could not be read is never shown as empty:
// its chip reads "–" under a line with Retry, and when none could be read (a refused right
// among them) the panel shows an error with Retry instead of "All clear!". The back arrow
// appears one second after opening. Pushed as a page by openAdminModeration; UI thread.
class AdminModerationScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdminModerationScreen)

public:
    using Kind = ModerationQueueCard::Kind;
    using Queue = std::optional<QList<Json>>;

    struct Parts {
        std::unique_ptr<DebounceTimer> backTimer; // none: one second on the event loop
        std::function<void()> close;
    };

    AdminModerationScreen(const AdminService& admin, const Clock& clock, Parts parts, QWidget* parent = nullptr);
    ~AdminModerationScreen() override;

    bool isLoading() const { return m_loading; }
    // Cards of the loaded queues are still being made.
    bool isBuilding() const { return !m_toBuild.isEmpty(); }
    bool isBackShown() const { return m_showBack; }
    // A queue as last loaded: none when its request failed.
    const Queue& queue(Kind kind) const { return m_queues[size_t(kind)]; }

    QList<ModerationQueueCard*> cards() const;
    QList<ModerationStatChip*> chips() const;
    // Each null when the face shown has none.
    QWidget* errorState() const { return m_error; }
    QWidget* allClear() const { return m_allClear; }
    QWidget* partialNotice() const { return m_partial; }
    QPushButton* retryButton() const { return m_retry; }
    ToolbarIconButton* backButton() const { return m_back; }
    ToolbarIconButton* refreshButton() const { return m_refresh; }

    // The refresh action: the body goes back to the spinner and the four queues load again.
    void reload();

signals:
    void changed();

private:
    static QCoro::Task<void> load(QPointer<AdminModerationScreen> self);
    static QCoro::Task<void> decide(QPointer<AdminModerationScreen> self, QPointer<ModerationQueueCard> card, int button);
    void rebuild();
    QWidget* buildQueues(QWidget* parent);
    QWidget* buildError(QWidget* parent);
    void openPublication(const QString& id);
    void buildCards(int count);
    void scheduleCards();

    struct PendingCard {
        Kind kind;
        Json entry;
        QString heading; // not empty: the section's heading goes before the card
    };

    const AdminService& m_admin;
    const Clock& m_clock;
    std::unique_ptr<DebounceTimer> m_backTimer;
    std::function<void()> m_close;
    bool m_loading = true;
    bool m_showBack = false;
    std::array<Queue, 4> m_queues;
    quint64 m_generation = 0;
    QList<PendingCard> m_toBuild;
    QPointer<QWidget> m_cardHost;
    QVBoxLayout* m_cardColumn = nullptr;

    QVBoxLayout* m_page = nullptr;
    QWidget* m_body = nullptr;
    ToolbarIconButton* m_back = nullptr;
    ToolbarIconButton* m_refresh = nullptr;
    QWidget* m_error = nullptr;
    QWidget* m_allClear = nullptr;
    QWidget* m_partial = nullptr;
    QPushButton* m_retry = nullptr;
};

// Pushes the panel over the page of `caller` as a page without a route; `onClosed` runs once it
// has gone (the community screen reloads its pending count then). Returns the panel, or null
// when the caller's window has no router.
AdminModerationScreen* openAdminModeration(QWidget* caller, AppContext& context, std::function<void()> onClosed = {});

} // namespace quillmere
