#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace quillmere {

class NetworkImageCache;
class NetworkImageView;

// Who shared the link: a round avatar (the sharer's picture when there is an address, else a
// person icon), "Shared by <name>" and, when given, the pill with the time left. Owned by the
// share viewer; GUI thread.
class SharerBanner final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SharerBanner)

public:
    SharerBanner(const QString& name, const std::optional<QString>& avatarUrl, const std::optional<QString>& expires,
        NetworkImageCache& pictures, QWidget* parent = nullptr);

    // Null when the person icon stands in.
    NetworkImageView* avatar() const { return m_avatar; }
    QWidget* personIcon() const { return m_person; }
    QString text() const;
    // Null without an expiry.
    QLabel* expiryPill() const { return m_expiry; }

private:
    NetworkImageView* m_avatar = nullptr;
    QWidget* m_person = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_expiry = nullptr;
};

} // namespace quillmere
