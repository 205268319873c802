#pragma once

#include <QWidget>

#include <functional>

namespace quillmere {

class Clickable;

// The planner's more-options sheet: add the shown week to a shopping list, or clear it. Content
// of an adaptive sheet, which owns it; GUI thread.
class PlannerMoreOptionsSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlannerMoreOptionsSheet)

public:
    PlannerMoreOptionsSheet(std::function<void()> onAddToShopping, std::function<void()> onClear,
        QWidget* parent = nullptr);

    Clickable* addToShoppingRow() const { return m_addToShopping; }
    Clickable* clearRow() const { return m_clear; }

private:
    Clickable* m_addToShopping = nullptr;
    Clickable* m_clear = nullptr;
};

} // namespace quillmere
