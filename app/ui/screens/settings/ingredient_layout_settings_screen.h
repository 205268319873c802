#pragma once

#include <QWidget>

namespace quillmere {

class AppContext;
class IngredientLayoutPreview;
class LayoutOptionCard;

// The page of "/settings/ingredient-layout": inline or columnar ingredient amounts, each card
// with the sample lines as that layout shows them. A card stores its layout at once (the
// selected one again too); the page keeps no state and redraws from the settings record. Owned
// by the router view or the settings pane; UI thread.
class IngredientLayoutSettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientLayoutSettingsScreen)

public:
    explicit IngredientLayoutSettingsScreen(AppContext& context, QWidget* parent = nullptr);

    LayoutOptionCard* inlineCard() const { return m_inlineCard; }
    LayoutOptionCard* columnarCard() const { return m_columnarCard; }
    IngredientLayoutPreview* inlinePreview() const { return m_inline; }
    IngredientLayoutPreview* columnarPreview() const { return m_columnar; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSettings();

    AppContext& m_context;
    LayoutOptionCard* m_inlineCard = nullptr;
    LayoutOptionCard* m_columnarCard = nullptr;
    IngredientLayoutPreview* m_inline = nullptr;
    IngredientLayoutPreview* m_columnar = nullptr;
};

} // namespace quillmere
