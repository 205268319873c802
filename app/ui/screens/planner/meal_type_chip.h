#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace quillmere {

// One meal type of the add-meal sheet: a rounded pill with the type's emoji and label, filled
// with the accent colour (white bold label) while selected and with the high surface colour
// otherwise; the fill changes over 200 ms. Owned by its sheet; GUI thread.
class MealTypeChip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealTypeChip)

public:
    static constexpr int kFadeMs = 200;

    MealTypeChip(QString emoji, QString label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    const QString& label() const { return m_label; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_emoji;
    QString m_label;
    bool m_selected = false;
    std::function<void()> m_onTap;
    double m_fill = 0; // 0 plain, 1 selected
    QVariantAnimation* m_fade = nullptr;
};

} // namespace quillmere
