#pragma once

#include "services/recipe_view/line_diff.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace quillmere {

// The enhance preview's comparison: a legend, then the ingredient lines and the step lines of
// the stored recipe against the answer, each kept, added (green) or removed (red, struck
// through). Built once from diffs made when the answer was parsed. A diff past the size cap
// shows a plain sentence instead of rows. Owned by the enhance screen; GUI thread.
class EnhanceCompareView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EnhanceCompareView)

public:
    static inline const QString kTooLongText = QStringLiteral("This answer is too long to compare line by line.");

    EnhanceCompareView(const LineDiffResult& ingredients, const LineDiffResult& steps, QWidget* parent = nullptr);

    // The row boxes in order, ingredients first; each carries its kind as the "diffKind" property.
    const QList<QWidget*>& rows() const { return m_rows; }
    QLabel* tooLongLabel() const { return m_tooLong; }

private:
    void addRows(const QList<DiffOp>& ops, QVBoxLayout* column);

    QList<QWidget*> m_rows;
    QLabel* m_tooLong = nullptr;
};

} // namespace quillmere
