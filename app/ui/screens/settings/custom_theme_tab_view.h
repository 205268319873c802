#pragma once

#include "ui/screens/settings/custom_theme_editor_state.h"

#include <QWidget>

#include <array>
#include <functional>

class QPushButton;
class QScrollArea;

namespace quillmere {

class CustomThemeColorTile;
class CustomThemeLinkedOverlay;
class CustomThemePresetGrid;
class CustomThemePreviewCard;

// One tab of the custom theme editor: a scrolling column at most 820 wide holding the live
// preview, the three colour tiles, the presets and the link button, for the mode the editor's
// state gives the tab; the second tab lies under the linked overlay while it is linked. It only
// shows the state; every action goes back to the editor. Owned by the editor; UI thread.
class CustomThemeTabView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomThemeTabView)

public:
    using Role = CustomThemeEditorState::Role;
    struct Actions {
        std::function<void(Role)> pick;
        std::function<void(AppColorTheme)> preset;
        std::function<void()> link;
        std::function<void()> unlink;
    };

    // tab: 0 for the desktop mode's tab, 1 for the other.
    // presetPictures: the preset grid's pictures (CustomThemePresetGrid::presetPictures).
    CustomThemeTabView(int tab, Actions actions, const QList<QImage>& presetPictures, QWidget* parent = nullptr);

    void showState(const CustomThemeEditorState& state);

    int tab() const { return m_tab; }
    bool editsDark() const { return m_editsDark; }
    CustomThemePreviewCard* preview() const { return m_preview; }
    CustomThemeColorTile* tile(Role role) const { return m_tiles[size_t(role)]; }
    CustomThemePresetGrid* presetGrid() const { return m_presets; }
    QPushButton* linkButton() const { return m_link; }
    CustomThemeLinkedOverlay* overlay() const { return m_overlay; }
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();

    int m_tab = 0;
    bool m_editsDark = false;
    QScrollArea* m_scroll = nullptr;
    CustomThemePreviewCard* m_preview = nullptr;
    std::array<CustomThemeColorTile*, 3> m_tiles{};
    CustomThemePresetGrid* m_presets = nullptr;
    QPushButton* m_link = nullptr;
    CustomThemeLinkedOverlay* m_overlay = nullptr;
};

} // namespace quillmere
