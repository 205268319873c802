#pragma once

#include "services/community/community_records.h"

#include <QDateTime>
#include <QWidget>

class QLabel;
class QPushButton;

namespace quillmere {

class NetworkImageCache;
struct AppColors;

// One of the user's publications on the my-publications page: the 16:9 cover with the kind
// badge, the title beside its moderation state, when it was published, the recipes, saves and
// rating strip, Edit, Push update and Unpublish, and the moderators' notice while it is under
// review or removed. Server texts are shown as plain text. Owned by the page's list; GUI thread.
class PublicationCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PublicationCard)

public:
    static constexpr int kButtonHeight = 44;

    PublicationCard(const MyPublication& publication, NetworkImageCache& pictures, const QString& apiBaseUrl,
        const QDateTime& now, QWidget* parent = nullptr);

    // The look of every card, set once on the list that holds them (one style sheet for the
    // whole list is far cheaper than one per card).
    static QString styleSheet(const AppColors& colors);

    const MyPublication& publication() const { return m_publication; }
    // The texts as shown, for the page's tests and screenshots.
    QString kindText() const;
    QString stateText() const;
    QString ratingText() const;
    QString updatedText() const;
    // Empty without a notice.
    QString noticeText() const;
    QPushButton* editButton() const { return m_edit; }
    QPushButton* pushUpdateButton() const { return m_pushUpdate; }
    QPushButton* unpublishButton() const { return m_unpublish; }

signals:
    void editClicked();
    void pushUpdateClicked();
    void unpublishClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyTheme();

    MyPublication m_publication;
    QLabel* m_kind = nullptr;
    QLabel* m_state = nullptr;
    QLabel* m_rating = nullptr;
    QLabel* m_updated = nullptr;
    QLabel* m_notice = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_pushUpdate = nullptr;
    QPushButton* m_unpublish = nullptr;
};

} // namespace quillmere
