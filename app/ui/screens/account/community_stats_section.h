#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace quillmere {

class CardSection;
class CommunityService;
class ElidedLabel;
class ProgressRing;
class TouchRow;

// The three community figures of the account page.
struct CommunityStatsData {
    qint64 downloads = 0;
    qint64 followers = 0;
    qint64 following = 0;

    bool operator==(const CommunityStatsData&) const = default;
};

// The "COMMUNITY" card: asks once, when it is made, for the user's publications and creator
// profile; shows a ring while they come, then the summed downloads with the followers and
// following, or, for a user with no publications (or an unreachable server), a prompt to
// publish that opens the community. Never asks again while it stays. Owned by the account
// page's body; GUI thread.
class CommunityStatsSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityStatsSection)

public:
    CommunityStatsSection(const CommunityService& community, QString userId, std::function<void()> onOpenCommunity,
        QWidget* parent = nullptr);

    // None: no publications, or the request failed.
    static QCoro::Task<std::optional<CommunityStatsData>> fetchStats(const CommunityService& community, QString userId);

    bool isLoading() const { return m_loading; }
    // Null until the figures are there.
    const std::optional<CommunityStatsData>& stats() const { return m_stats; }
    // Null unless the prompt shows.
    TouchRow* prompt() const { return m_prompt; }
    // The figures' texts in column order: downloads, followers, following; empty until shown.
    QStringList figureTexts() const;
    QStringList labelTexts() const;

private:
    QCoro::Task<> load(const CommunityService& community, QString userId);
    void show(const std::optional<CommunityStatsData>& stats);

    std::function<void()> m_onOpenCommunity;
    QWidget* m_slot = nullptr;
    ProgressRing* m_ring = nullptr;
    TouchRow* m_prompt = nullptr;
    QList<ElidedLabel*> m_figures;
    QList<ElidedLabel*> m_labels;
    std::optional<CommunityStatsData> m_stats;
    bool m_loading = true;
};

} // namespace quillmere
