#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace quillmere {

// A vertically scrolling page body whose one column is centred and at most maxWidth wide: the
// touch lists of the narrow pages and the inbox. The column's layout takes the page's views.
// Owned by the page; GUI thread.
class CentredScrollColumn final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CentredScrollColumn)

public:
    CentredScrollColumn(int maxWidth, const QMargins& padding, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return m_column; }
    QWidget* columnWidget() const { return m_columnWidget; }

private:
    QVBoxLayout* m_column = nullptr;
    QWidget* m_columnWidget = nullptr;
};

} // namespace quillmere
