#pragma once

#include "services/craving/craving_result.h"
#include "ui/widgets/recipe_image.h"

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace quillmere {

class ElidedLabel;

// One suggestion of the wizard: a thumbnail, the title, times and servings, the course and
// category, and a chevron; a tap on that part expands it to a larger picture, the description,
// the first ingredients and steps and the button that opens the recipe. Feed texts are shown as
// plain text. The expanded part is made the first time it is asked for. Owned by the result
// list; GUI thread.
class CravingResultCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CravingResultCard)

public:
    static constexpr int kExpandMs = 200;
    static constexpr int kRevealMs = 250;

    struct Services {
        RecipeImageServices images;
        QString apiBaseUrl;
    };
    struct Actions {
        std::function<void()> toggle;
        std::function<void()> open;
        // False draws the open button disabled, saying the page is not there yet.
        bool canOpen = true;
    };

    CravingResultCard(const CravingResult& result, Services services, Actions actions, QWidget* parent = nullptr);

    const CravingResult& result() const { return m_result; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    ElidedLabel* titleLabel() const { return m_title; }
    QLabel* metaLabel() const { return m_meta; }
    // Null until the card was first expanded.
    QWidget* expandedPart() const { return m_details; }
    QPushButton* openButton() const { return m_open; }
    QWidget* thumbnail() const { return m_thumbnail; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildSummary();
    QWidget* buildDetails();
    QWidget* picture(double width, double height, int cacheHeight, QWidget* parent);
    bool hasCommunityPicture() const;

    CravingResult m_result;
    Services m_services;
    Actions m_actions;
    bool m_expanded = false;
    double m_turn = 0; // the chevron's half turn and the frame's accent, 0 to 1
    QWidget* m_summary = nullptr;
    QWidget* m_thumbnail = nullptr;
    ElidedLabel* m_title = nullptr;
    QLabel* m_meta = nullptr;
    QLabel* m_chevron = nullptr;
    QWidget* m_details = nullptr;
    QPushButton* m_open = nullptr;
    QVariantAnimation* m_turning = nullptr;
};

} // namespace quillmere
