#pragma once

#include <QColor>
#include <QFrame>

namespace quillmere {

// A rounded box of the results view, painted: a style sheet per box made every label inside
// go through the style sheet machinery, which cost more than the rest of the view.
class NutritionBox final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NutritionBox)

public:
    NutritionBox(QColor fill, QColor border, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
};

} // namespace quillmere
