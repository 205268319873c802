#pragma once

#include "data/app_enums.h"

#include <QWidget>

#include <vector>

class QScrollArea;

namespace quillmere {

class AppContext;
class ThemeCard;
class ThemeModeSelector;
class ThemePreviewCard;

// The page of "/settings/appearance": the theme mode, the twelve colour themes and a preview of
// the current theme. It holds no state of its own: each choice is stored at once and the page
// shows the settings record, so it redraws with the app. The custom card opens the custom theme
// editor on the nearest navigator instead, leaving the setting to the editor's save. Owned by
// the router view; UI thread.
class AppearanceScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppearanceScreen)

public:
    explicit AppearanceScreen(AppContext& context, QWidget* parent = nullptr);

    ThemeModeSelector* modeSelector() const { return m_modes; }
    const std::vector<ThemeCard*>& cards() const { return m_cards; }
    ThemeCard* card(AppColorTheme theme) const;
    ThemePreviewCard* preview() const { return m_preview; }
    QScrollArea* scrollArea() const { return m_scroll; }

    void chooseMode(ThemeMode mode);
    void chooseTheme(AppColorTheme theme);
    // Pushes the custom theme editor on the navigator this page is in.
    void openCustomEditor();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSettings();
    void report(bool ok, const QString& error);

    AppContext& m_context;
    QScrollArea* m_scroll = nullptr;
    ThemeModeSelector* m_modes = nullptr;
    std::vector<ThemeCard*> m_cards;
    ThemePreviewCard* m_preview = nullptr;
};

} // namespace quillmere
