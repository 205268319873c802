#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace quillmere {

// The content of the dialog that says a scanned code named no known product, and offers to scan
// again or to type the product's name. Its sheet finishes with kScanAgain or kEnterManually;
// any other close gives nothing. Owned by its dialog sheet; GUI thread.
class ProductNotFoundDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductNotFoundDialog)

public:
    static inline const QString kScanAgain = QStringLiteral("scanAgain");
    static inline const QString kEnterManually = QStringLiteral("enterManually");

    ProductNotFoundDialog(const QString& code, QWidget* parent = nullptr);

    QLabel* messageLabel() const { return m_message; }
    QPushButton* scanAgainButton() const { return m_scanAgain; }
    QPushButton* enterManuallyButton() const { return m_enterManually; }

private:
    QLabel* m_message = nullptr;
    QPushButton* m_scanAgain = nullptr;
    QPushButton* m_enterManually = nullptr;
};

} // namespace quillmere
