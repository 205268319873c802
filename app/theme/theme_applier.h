#pragma once

#include "theme/theme_data.h"
#include "theme/theme_settings.h"

#include <QEvent>
#include <QObject>

class QApplication;

namespace quillmere {

// The one place that turns the user's theme settings into the look of every window: it builds
// the theme, attaches it to the application for the painted controls, and sets the application
// palette, style sheet and font. A change restyles every open window at once. Owned by the
// application context for the life of the process; GUI thread only.
class ThemeApplier final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeApplier)

public:
    explicit ThemeApplier(QApplication& application, QObject* parent = nullptr);

    const ThemeData& current() const { return m_current; }
    const ThemeSettings& settings() const { return m_settings; }
    Brightness systemBrightness() const { return m_systemBrightness; }

    // The event every widget receives after a theme change, so that controls which cache
    // colours or pixmaps can rebuild them.
    static QEvent::Type themeChangeEventType();

public slots:
    void setSettings(const quillmere::ThemeSettings& settings);
    // The desktop's light/dark, used while the theme mode is system.
    void setSystemBrightness(quillmere::Brightness brightness);

signals:
    // Sent just before a change that alters the look, while the windows still show the old
    // theme (a cross-fade takes its picture then).
    void themeAboutToChange();
    void themeChanged(const quillmere::ThemeData& theme);

private:
    void apply();

    QApplication& m_application;
    ThemeSettings m_settings;
    Brightness m_systemBrightness = Brightness::light;
    ThemeData m_current;
    bool m_applied = false;
};

} // namespace quillmere
