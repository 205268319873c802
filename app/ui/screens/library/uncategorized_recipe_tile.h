#pragma once

#include "database/schema_rows.h"
#include "services/recipes/taxonomy_matching.h"
#include "ui/widgets/recipe_image.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QCheckBox;

namespace quillmere {

class AppLocalizations;
class ElidedLabel;
class IconView;

// One recipe of the triage list: in selection mode a checkbox first, the 64-pixel picture on
// the colour of its built-in course, the title, the time and a star for a rating above 0, the
// hint of the mode, and a chevron outside selection mode; highlighted while selected. A tap or
// the checkbox runs the tap action, holding the press for half a second the long-press
// action. Owned by the triage list; GUI thread.
class UncategorizedRecipeTile final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UncategorizedRecipeTile)

public:
    static constexpr int kLongPressMs = 500;
    static constexpr int kPicture = 64;

    struct Parts {
        Recipe recipe;
        TriageMode mode = TriageMode::category;
        bool selecting = false;
        bool selected = false;
    };

    UncategorizedRecipeTile(Parts parts, RecipeImageServices images, std::function<void()> onTap,
        std::function<void()> onLongPress, QWidget* parent = nullptr);

    const Parts& parts() const { return m_parts; }
    // Null outside selection mode.
    QCheckBox* checkBox() const { return m_check; }
    // Null without a time.
    ElidedLabel* timeLabel() const { return m_time; }
    // Null without a rating above 0.
    ElidedLabel* ratingLabel() const { return m_rating; }
    ElidedLabel* hintLabel() const { return m_hint; }
    IconView* chevron() const { return m_chevron; }
    QWidget* pictureBox() const { return m_pictureBox; }
    // The picture's backdrop: the recipe's built-in course colour, else the primary container.
    QColor backdropColor() const;

    // Preparation and cooking minutes together: "45 min", "1 hr", "2 hr", "1 hr 35 min"; none at 0.
    static QString formatTime(qint64 totalMinutes);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Parts m_parts;
    std::function<void()> m_onTap;
    std::function<void()> m_onLongPress;
    QTimer m_longPress;
    bool m_longPressFired = false;
    QCheckBox* m_check = nullptr;
    QWidget* m_pictureBox = nullptr;
    ElidedLabel* m_time = nullptr;
    ElidedLabel* m_rating = nullptr;
    ElidedLabel* m_hint = nullptr;
    IconView* m_chevron = nullptr;
};

} // namespace quillmere
