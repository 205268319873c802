#pragma once

#include "ui/screens/settings/custom_theme_editor_state.h"

#include <QWidget>

#include <array>

#include <qcoro/qcorotask.h>

class QPushButton;
class QStackedWidget;
class QTabBar;

namespace quillmere {

class AppContext;
class CustomThemeTabView;

// The custom colour theme editor, a page without a route: two tabs, the first for the mode the
// desktop uses now and the second for the other, over a working copy of the custom colours read
// when the page opens. Save stores the copy in one write, selects the custom theme and goes back;
// every other way out drops the edits without a question. When the desktop flips between light
// and dark the tabs swap their modes, every edit kept. Owned by the navigator that shows it (the
// app's router or the settings pane); UI thread.
class CustomThemeScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomThemeScreen)

public:
    using Role = CustomThemeEditorState::Role;

    explicit CustomThemeScreen(AppContext& context, QWidget* parent = nullptr);

    const CustomThemeEditorState& state() const { return m_state; }
    QTabBar* tabBar() const { return m_tabBar; }
    CustomThemeTabView* tab(int index) const { return m_tabs[size_t(index)]; }
    QPushButton* saveButton() const { return m_save; }

    // Asks the colour picker for the role's colour of the tab's mode; a cancelled picker changes nothing.
    QCoro::Task<> pickColor(int tab, Role role);
    // What a chosen colour does: stored for the role of that mode, the other mode derived while linked.
    void setColor(bool dark, Role role, QRgb color);
    void loadPreset(int tab, AppColorTheme theme);
    void link();
    void unlink();
    // Stores the colours and goes back; a failed write says so and keeps the page open.
    void save();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showState();
    void pop();

    AppContext& m_context;
    CustomThemeEditorState m_state;
    QTabBar* m_tabBar = nullptr;
    QStackedWidget* m_pages = nullptr;
    std::array<CustomThemeTabView*, 2> m_tabs{};
    QPushButton* m_save = nullptr;
};

} // namespace quillmere
