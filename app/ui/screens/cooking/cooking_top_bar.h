#pragma once

#include <QWidget>

#include <functional>

namespace quillmere {

class CookingIconButton;
class ElidedLabel;

// The top row of cooking mode: close, the recipe title, and the toggles for the nutrition
// strip (only when the recipe has nutrition), voice control (only on wide windows), the text
// size sheet and the ingredient list. A toggle's glyph is accent while on, secondary while off.
// Owned by the cooking screen; GUI thread.
class CookingTopBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookingTopBar)

public:
    struct Actions {
        std::function<void()> close;
        std::function<void()> toggleIngredients;
        std::function<void()> toggleNutrition;
        std::function<void()> textSize;
        std::function<void()> toggleVoice;
    };
    struct State {
        bool showsIngredients = false;
        bool hasNutrition = false;
        bool showsNutrition = false;
        bool voiceInBar = false;
        bool isListening = false;
    };

    CookingTopBar(const QString& title, Actions actions, QWidget* parent = nullptr);

    void setState(const State& state);

    CookingIconButton* closeButton() const { return m_close; }
    CookingIconButton* nutritionButton() const { return m_nutrition; }
    CookingIconButton* voiceButton() const { return m_voice; }
    CookingIconButton* textSizeButton() const { return m_textSize; }
    CookingIconButton* ingredientsButton() const { return m_ingredients; }
    QString title() const;

private:
    ElidedLabel* m_title = nullptr;
    CookingIconButton* m_close = nullptr;
    CookingIconButton* m_nutrition = nullptr;
    CookingIconButton* m_voice = nullptr;
    CookingIconButton* m_textSize = nullptr;
    CookingIconButton* m_ingredients = nullptr;
};

} // namespace quillmere
