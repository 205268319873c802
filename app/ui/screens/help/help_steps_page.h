#pragma once

#include "ui/screens/help/step_picture.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;

namespace quillmere {

class StepTimelineRow;

// A help topic step by step (an import guide, a FAQ how-to): a header panel tinted with the
// topic's accent holding its pills, one row per step (icon circle, title, description, the
// picture or its placeholder, the tip in amber), and, for topics with a web page, a top-bar
// button and a full-width button that open it. Pushed as a page without a route; Back returns
// to the page below. Keeps no state. UI thread.
class HelpStepsPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpStepsPage)

public:
    struct Step {
        QString icon;
        QString title;
        QString description;
        QString picturePath; // resource path; empty: the step has no picture area
        StepPicture::PlaceholderBuilder placeholder;
        std::optional<QString> tip;
    };
    struct Pill {
        QString icon;
        QString text;
    };
    struct Parts {
        QString icon;
        QColor accent;
        QString title;
        QString subtitle;
        std::vector<Pill> pills;
        std::vector<Step> steps;
        // Both labels and the action, or none of them.
        QString webButtonLabel;
        QString followButtonLabel;
        std::function<void()> openWebPage;
    };

    explicit HelpStepsPage(Parts parts, QWidget* parent = nullptr);

    const std::vector<StepTimelineRow*>& steps() const { return m_steps; }
    QStringList pillTexts() const;
    // Null for a topic without a web page.
    QPushButton* webButton() const { return m_webButton; }
    QPushButton* followButton() const { return m_followButton; }

private:
    QWidget* buildStep(const Step& step, bool last, QWidget* parent);

    QColor m_accent;
    std::vector<StepTimelineRow*> m_steps;
    std::vector<QWidget*> m_pills;
    QPushButton* m_webButton = nullptr;
    QPushButton* m_followButton = nullptr;
};

} // namespace quillmere
