#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace quillmere {

// The wizard's tick box: a 22 px rounded square, filled in its colour with a white check when
// ticked, an outline when not; the change fades in 200 ms. It only shows: the row around it
// takes the click. Owned by its row; GUI thread.
class WizardCheckMark final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardCheckMark)

public:
    explicit WizardCheckMark(QWidget* parent = nullptr);

    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_checked = false;
    double m_progress = 0;
    QColor m_color;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace quillmere
