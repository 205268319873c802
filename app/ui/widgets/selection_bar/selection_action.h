#pragma once

#include <QString>

#include <functional>

namespace quillmere {

// One action of the multi-selection bar. The bar calls onTap and does not wait for what it
// starts; the callback reads the screen's selection when it runs. A plain value.
struct SelectionAction {
    QString icon; // ":/icons/NAME.svg"
    QString label;
    std::function<void()> onTap;
    bool destructive = false; // drawn in the danger colour
};

} // namespace quillmere
