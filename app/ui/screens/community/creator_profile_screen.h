#pragma once

#include "services/community/community_records.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class CreatorCookbookGrid;
class PersonAvatar;
class ToolbarIconButton;

// The public page of one community creator at "/community/creator/:userId": avatar, name,
// membership date, four figures and the grid of the creator's publications. A signed-in
// viewer of someone else's page can follow or unfollow (the button moves at once, then takes
// the server's figures; a failed request puts back what was shown) and report the account.
// The profile is fetched once; answers that arrive after the page closed are dropped. Owned by
// the router view; UI thread.
class CreatorProfileScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatorProfileScreen)

public:
    static constexpr int kBarHeight = 56;
    static constexpr int kHeaderWithFollow = 290;
    static constexpr int kHeaderPlain = 240;
    static constexpr int kMaxWidth = 900;

    CreatorProfileScreen(AppContext& context, QString userId, QWidget* parent = nullptr);

    // "Mar 2024": the English month abbreviation and the year of the date as it was given.
    static QString formatDate(const QDateTime& date);

    const QString& userId() const { return m_userId; }
    bool isLoading() const { return m_loading; }
    const std::optional<CreatorProfile>& profile() const { return m_profile; }
    bool isFollowing() const { return m_following; }
    qint64 followerCount() const { return m_followerCount; }
    bool isFollowBusy() const { return m_followBusy; }
    // Signed in and looking at someone else's page: the follow button and the report menu show.
    bool offersActions() const;
    // The header's expanded height; 0 without a profile.
    int headerHeight() const;

    // Each null when the face shown has none.
    QPushButton* followButton() const { return m_followButton; }
    ToolbarIconButton* menuButton() const { return m_menuButton; }
    PersonAvatar* avatar() const { return m_avatar; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* memberSinceLabel() const { return m_memberSince; }
    QLabel* notFoundLabel() const { return m_notFound; }
    QLabel* emptyLabel() const { return m_empty; }
    QLabel* barTitle() const { return m_barTitle; }
    CreatorCookbookGrid* grid() const { return m_grid; }
    QScrollArea* scroller() const { return m_scroll; }
    // The four figures' value labels: followers, following, recipes, downloads.
    const QList<QLabel*>& statValues() const { return m_statValues; }

    void toggleFollow();
    void showReportSheet();

signals:
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<void> load(QPointer<CreatorProfileScreen> self);
    static QCoro::Task<void> follow(QPointer<CreatorProfileScreen> self, bool was, qint64 before);
    static QCoro::Task<void> report(QPointer<CreatorProfileScreen> self);
    void rebuild();
    QWidget* buildLoaded(QWidget* parent);
    QWidget* buildHeader(QWidget* parent);
    QWidget* buildStats(QWidget* parent);
    void buildBar();
    void showFollowState();
    void placeBar();
    void followScroll();
    void openPublication(const QString& id);
    int windowWidth() const;

    AppContext& m_context;
    QString m_userId;
    bool m_loading = true;
    std::optional<CreatorProfile> m_profile;
    bool m_following = false;
    qint64 m_followerCount = 0;
    bool m_followBusy = false;

    QVBoxLayout* m_page = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_bar = nullptr;
    QLabel* m_barTitle = nullptr;
    ToolbarIconButton* m_menuButton = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* m_followButton = nullptr;
    PersonAvatar* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_memberSince = nullptr;
    QLabel* m_notFound = nullptr;
    QLabel* m_empty = nullptr;
    CreatorCookbookGrid* m_grid = nullptr;
    QList<QLabel*> m_statValues;
};

} // namespace quillmere
