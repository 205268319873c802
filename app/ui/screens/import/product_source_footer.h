#pragma once

#include "services/import/lookup/product_info.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace quillmere {

// The foot of the product sheet: a warning when the record looks incomplete, the credit to the
// database the record came from (with when it last changed), and for Open Food Facts records
// the link to fix the product's page there. Owned by the product sheet; GUI thread.
class ProductSourceFooter final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductSourceFooter)

public:
    ProductSourceFooter(const ProductInfo& product, std::function<void()> openFix, QWidget* parent = nullptr);

    QWidget* incompleteRow() const { return m_incomplete; }
    QLabel* creditLabel() const { return m_credit; }
    QPushButton* fixButton() const { return m_fix; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_incomplete = nullptr;
    QLabel* m_credit = nullptr;
    QPushButton* m_fix = nullptr;
};

} // namespace quillmere
