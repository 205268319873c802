#pragma once

#include <QColor>
#include <QWidget>

namespace quillmere {

// One step of a help page's step list: at the left a circle outlined and tinted in the accent
// colour with the step's icon, and under it a thin connector fading downward that runs through
// the 24-pixel gap to the next step's circle; the last step has neither. The step's texts and
// picture sit at the right. Owned by its page; GUI thread.
class StepTimelineRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StepTimelineRow)

public:
    static constexpr int kCircle = 40;
    static constexpr int kGap = 24;

    StepTimelineRow(const QString& icon, const QColor& accent, bool last, QWidget* content, QWidget* parent = nullptr);

    bool hasConnector() const { return !m_last; }
    int bottomGap() const { return m_last ? 0 : kGap; }
    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_accent;
    bool m_last = false;
    QWidget* m_content = nullptr;
};

} // namespace quillmere
