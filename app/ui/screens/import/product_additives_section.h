#pragma once

#include "ui/screens/import/product_sheet_rules.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace quillmere {

// The additives of a product: a heading with how many were found, chips counting the ones of
// caution and of moderate concern, then one line per additive with a dot in its level's colour
// (caution first), and the tags the table does not know, marked "Not in database". Owned by the
// product sheet; GUI thread.
class ProductAdditivesSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductAdditivesSection)

public:
    explicit ProductAdditivesSection(const QStringList& tags, QWidget* parent = nullptr);

    const AdditivesSummary& summary() const { return m_summary; }
    QLabel* countLabel() const { return m_count; }
    // The texts of the concern chips, in order ("1 caution", "2 moderate").
    QStringList chipTexts() const { return m_chipTexts; }
    // The dot colour of each line, in order.
    const QList<QColor>& dotColors() const { return m_dotColors; }

private:
    AdditivesSummary m_summary;
    QLabel* m_count = nullptr;
    QStringList m_chipTexts;
    QList<QColor> m_dotColors;
};

} // namespace quillmere
