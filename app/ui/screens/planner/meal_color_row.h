#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;

namespace quillmere {

// The card-colour row of the edit-meal sheet: a palette icon and "Card color", then the automatic
// swatch (the meal type's colour), the five turns of the accent and the custom swatch. A tap
// reports the key to store (none for automatic) or, on the custom swatch, asks for a colour.
// Owned by its sheet; GUI thread.
class MealColorRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealColorRow)

public:
    static constexpr int kSwatch = 22;
    static constexpr int kTarget = 28;
    static constexpr int kCustomIndex = 6;

    struct Actions {
        std::function<void(std::optional<QString>)> choose; // a preset or automatic
        std::function<void()> pickCustom;
    };

    MealColorRow(std::optional<QString> key, QColor typeColor, Actions actions, QWidget* parent = nullptr);

    // Which swatch a stored key selects: 0 automatic, 1-5 the turns, 6 custom; none for an
    // unreadable key that is not "custom:".
    static std::optional<int> selectedSwatch(const std::optional<QString>& key);

    void setKey(std::optional<QString> key);
    const std::optional<QString>& key() const { return m_key; }
    QList<QAbstractButton*> swatches() const { return m_swatches; }

private:
    void restyle();

    std::optional<QString> m_key;
    QColor m_typeColor;
    Actions m_actions;
    QLabel* m_label = nullptr;
    QList<QAbstractButton*> m_swatches;
};

} // namespace quillmere
