#pragma once

#include <QColor>
#include "ui/widgets/painted_button.h"

namespace quillmere {

class ElidedLabel;

// One topic of the help pages (an import guide, a FAQ how-to): its icon on a tile of its
// accent, the title (one line) with an optional tag badge after it, the subtitle (one line) and,
// at the right, a short note (a time estimate, a step count) above a chevron. Clicking runs the
// action the page gives (it opens the topic). Owned by the page; GUI thread.
class HelpTopicCard final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpTopicCard)

public:
    struct Parts {
        QString id;
        QString icon;
        QColor accent;
        QString title;
        QString tag; // empty: no badge
        QString subtitle;
        QString note;
    };
    HelpTopicCard(Parts parts, std::function<void()> open, QWidget* parent = nullptr);

    const QString& topicId() const { return m_id; }
    QString titleText() const;
    // The badge's text as shown, or empty without a tag.
    QString tagText() const;
    QString noteText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_id;
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_tag = nullptr;
    ElidedLabel* m_note = nullptr;
};

} // namespace quillmere
