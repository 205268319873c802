#pragma once

#include <QWidget>

namespace quillmere {

class AppContext;
class LayoutOptionCard;
class TabbedLayoutPreview;

// The page of "/settings/recipe-layout": stacked or tabbed recipe pages, each card with a live
// preview. A card stores its layout at once (the selected one again too); the page keeps no
// state and redraws from the settings record. Reached by its location only. Owned by the router
// view; UI thread.
class RecipeLayoutSettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeLayoutSettingsScreen)

public:
    static constexpr int kPreviewHeight = 200;

    explicit RecipeLayoutSettingsScreen(AppContext& context, QWidget* parent = nullptr);

    LayoutOptionCard* stackedCard() const { return m_stacked; }
    LayoutOptionCard* tabbedCard() const { return m_tabbed; }
    TabbedLayoutPreview* tabbedPreview() const { return m_preview; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSettings();

    AppContext& m_context;
    LayoutOptionCard* m_stacked = nullptr;
    LayoutOptionCard* m_tabbed = nullptr;
    TabbedLayoutPreview* m_preview = nullptr;
};

} // namespace quillmere
