#pragma once

#include <QString>
#include <QWidget>

namespace quillmere {

class NetworkImageCache;
class NetworkImageView;

// A person's round avatar: a tinted circle with a letter (or an icon), and over it the person's
// picture when the server names one. The value goes through resolveAvatarUrl, so a bare server
// path loads from the service, an http link loads nothing, and the picture comes through the
// network picture cache (no token, size-capped). While it loads or when it fails the letter
// shows. Owned by its parent; GUI thread.
class PersonAvatar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PersonAvatar)

public:
    PersonAvatar(NetworkImageCache& pictures, QString apiBaseUrl, int diameter, QWidget* parent = nullptr);

    // The letter shown without a picture; an icon resource path instead when `icon` is set.
    void setLetter(const QString& letter);
    void setIcon(const QString& icon);
    // The server's avatar value; empty or none shows the letter alone.
    void setPicture(const QString& value);

    QString letter() const { return m_letter; }
    QString icon() const { return m_icon; }
    // Null without a picture to load.
    NetworkImageView* picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NetworkImageCache& m_pictures;
    QString m_apiBaseUrl;
    int m_diameter = 0;
    QString m_letter;
    QString m_icon;
    NetworkImageView* m_picture = nullptr;
};

} // namespace quillmere
