#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace quillmere {

// The enhanced recipe as it would read: title (the stored one when the answer has none), the
// description, the ingredient lines with their amounts in a column and the numbered steps,
// numbering again from 1 after every heading. Owned by the enhance screen; GUI thread.
class EnhanceResultView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EnhanceResultView)

public:
    EnhanceResultView(const Json& enhanced, const QString& storedTitle, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    // The number shown on each step row, empty for a heading.
    const QStringList& stepNumbers() const { return m_stepNumbers; }
    // The ingredient and step rows' texts in order ("amount unit|name", or the heading's name).
    const QStringList& ingredientTexts() const { return m_ingredientTexts; }

private:
    QLabel* m_title = nullptr;
    QStringList m_stepNumbers;
    QStringList m_ingredientTexts;
};

} // namespace quillmere
