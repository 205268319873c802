#pragma once

#include <QObject>
#include <QString>

#include <QDBusVariant>

namespace quillmere {

// What the desktop says about light and dark, in the values of the freedesktop appearance
// setting ("color-scheme": 0 no preference, 1 dark, 2 light).
enum class DesktopColorPreference { noPreference = 0, dark = 1, light = 2 };

// Reads the desktop's light/dark preference, which Qt 6.4 cannot report, from the settings
// portal on the session bus, and follows its changes. Where no portal answers it says "no
// preference", which the theme reads as light. Owned by the application context; GUI thread.
class DesktopColorScheme final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopColorScheme)

public:
    // service: the bus name of the portal; the standard one unless a test runs its own.
    explicit DesktopColorScheme(QObject* parent = nullptr,
        const QString& service = QStringLiteral("org.freedesktop.portal.Desktop"));

    // The last answer of the portal (asked once on construction).
    DesktopColorPreference preference() const { return m_preference; }
    bool prefersDark() const { return m_preference == DesktopColorPreference::dark; }
    // Asks the portal again, waiting at most a short time for its answer.
    DesktopColorPreference refresh();

signals:
    void preferenceChanged(quillmere::DesktopColorPreference preference);

private slots:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void update(DesktopColorPreference preference);

    QString m_service;
    DesktopColorPreference m_preference = DesktopColorPreference::noPreference;
};

} // namespace quillmere
