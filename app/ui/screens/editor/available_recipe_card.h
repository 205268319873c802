#pragma once

#include "database/schema_rows.h"

#include <QWidget>

#include <functional>

namespace quillmere {

struct RecipeImageServices;

// One recipe the link screen offers: its picture, title, the note (amber) or the description,
// and its total time. A click, Enter or Space anywhere on it runs the action. Colours are read at
// every paint, so it follows theme changes. Owned by the screen's list; GUI thread.
class AvailableRecipeCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AvailableRecipeCard)

public:
    static constexpr int kHeight = 76;
    static constexpr int kPicture = 56;

    AvailableRecipeCard(const RecipeImageServices& images, Recipe recipe, QString note, std::function<void()> onTap,
        QWidget* parent = nullptr);

    const Recipe& recipe() const { return m_recipe; }
    // What the second line shows: the note, else the description (empty for none).
    QString secondLine() const;
    // The total time as shown, empty when the recipe has no prep or cook time.
    QString timeText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Recipe m_recipe;
    QString m_note;
    std::function<void()> m_onTap;
    bool m_hovered = false;
};

} // namespace quillmere
