#pragma once

#include "ui/screens/import/product_sheet_rules.h"

#include <QWidget>

class QLabel;

namespace quillmere {

// One grade of a product, NOVA or Nutri-Score: a box tinted and bordered with the grade's
// colour holding the caption, a filled circle with the group or grade in white, and the word
// under it in the colour. Draws a value and holds no state. Owned by the product sheet; GUI
// thread.
class ProductGradeBadge final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductGradeBadge)

public:
    ProductGradeBadge(const QString& caption, GradeLook look, QWidget* parent = nullptr);

    const GradeLook& look() const { return m_look; }
    QLabel* wordLabel() const { return m_word; }
    // Where the circle is drawn, for pixel checks.
    QRect circleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GradeLook m_look;
    QLabel* m_word = nullptr;
    QWidget* m_circleSlot = nullptr;
};

} // namespace quillmere
