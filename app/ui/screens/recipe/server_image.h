#pragma once

#include "services/images/server_image_addresses.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace quillmere {

class NetworkImageCache;
class NetworkImageView;

// The header picture of a recipe whose picture is held on the service's server. It asks for
// the picture's address once when made (nothing is cached here: the header of another recipe is
// another view), shows a spinner meanwhile, the broken-picture mark when no address came or the
// picture does not load, and opens the full-screen viewer when clicked. Owned by the header;
// GUI thread.
class ServerImage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerImage)

public:
    enum class State { Loading, Shown, Broken };

    ServerImage(ServerImageAddresses::Resolver resolver, NetworkImageCache& pictures, QString key, QString tag,
        QWidget* parent = nullptr);

    State state() const { return m_state; }
    const QString& address() const { return m_address; }
    NetworkImageView* pictureView() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadUrl();
    void showAddress(const QString& address);

    ServerImageAddresses::Resolver m_resolver;
    NetworkImageCache& m_pictures;
    QString m_key;
    QString m_tag;
    QString m_address;
    State m_state = State::Loading;
    QPointer<NetworkImageView> m_picture;
    int m_spin = 0;
};

} // namespace quillmere
