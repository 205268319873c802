#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace quillmere {

class AppRouter;
class Clock;
class InviteLinkParser;

// Turns the links the desktop hands over into pages: the grocery sign-in callback and
// invitation, share and community links. The same link twice within 3 s opens once. While the
// splash shows, the last link is held and the splash opens it on top of home. UI thread; owned
// by the root view.
class DeepLinkHandler final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeepLinkHandler)

public:
    static constexpr qint64 kDuplicateWindowMs = 3000;

    DeepLinkHandler(AppRouter& router, const InviteLinkParser& parser, const Clock& clock,
        QObject* parent = nullptr);

    void handle(const QString& link);
    std::optional<QString> routeFor(const QString& link) const;

    void setSplashShowing(bool showing) { m_splashShowing = showing; }
    bool splashShowing() const { return m_splashShowing; }
    // Takes and clears the link held while the splash showed.
    std::optional<QString> takeHeldRoute();

private:
    AppRouter& m_router;
    const InviteLinkParser& m_parser;
    const Clock& m_clock;
    QString m_lastLink;
    std::optional<qint64> m_lastAtMs;
    bool m_splashShowing = false;
    std::optional<QString> m_heldRoute;
};

} // namespace quillmere
