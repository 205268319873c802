#pragma once

#include <QWidget>

#include <vector>

namespace quillmere {

class ElidedLabel;
class TouchGroup;

// The frame every card of the signed-in account page shares: a heading row with the icon and
// the title, and under it a rounded card holding the children in a column, divided. Takes over
// the children. Owned by the account page's body; GUI thread.
class CardSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardSection)

public:
    CardSection(const QString& title, const QString& icon, const std::vector<QWidget*>& children, QWidget* parent = nullptr);

    ElidedLabel* titleLabel() const { return m_title; }
    TouchGroup* card() const { return m_card; }

private:
    ElidedLabel* m_title = nullptr;
    TouchGroup* m_card = nullptr;
};

} // namespace quillmere
