#pragma once

#include <QWidget>

namespace quillmere {

// The framed panel the planner puts around its week rail, week strip and day list: the app's
// background surface, a hairline border and rounded corners, the content inset by the given
// padding and cut to the corners, so a picture or a fill inside never pokes out of them. Owned by
// the planner screen; GUI thread.
class PlannerCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlannerCard)

public:
    static constexpr double kRadius = 12;

    PlannerCard(QWidget* content, int padding, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clipContent();

    QWidget* m_content = nullptr;
};

} // namespace quillmere
