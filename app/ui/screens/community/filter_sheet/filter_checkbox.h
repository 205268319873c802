#pragma once

#include <QWidget>

class QVariantAnimation;

namespace quillmere {

// The filter sheet's check box: a 26 × 26 rounded square, filled in the accent with a check mark
// when checked, an outline in the border colour when not; the change fades in 120 ms. Shows
// only: its row takes the clicks. Owned by that row; GUI thread.
class FilterCheckbox final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterCheckbox)

public:
    static constexpr int kSize = 26;
    static constexpr int kFadeMs = 120;

    explicit FilterCheckbox(bool checked, QWidget* parent = nullptr);

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    QVariantAnimation* fade() const { return m_fade; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_checked = false;
    double m_fill = 0;
    QVariantAnimation* m_fade = nullptr;
};

} // namespace quillmere
