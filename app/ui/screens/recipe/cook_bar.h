#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace quillmere {

class Clickable;
class Haptics;

// The bar at the bottom of a recipe page on narrow windows: a servings stepper around the label
// that opens the scale sheet, and the button that starts cooking. With base servings the stepper
// moves whole servings, without them the factor by 0.5 (through the scale rules of the recipe
// view). It keeps no state: the screen hands it the new scale after each set-scale action.
// Owned by the recipe screen; GUI thread.
class CookBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookBar)

public:
    struct Actions {
        std::function<void(double scale)> setScale;
        std::function<void()> openSheet;
        std::function<void()> cook;
    };

    CookBar(std::optional<QString> servings, double scale, Actions actions, Haptics& haptics, QWidget* parent = nullptr);

    void setScale(double scale);
    double scale() const { return m_scale; }
    QString label() const;
    QColor labelColor() const;
    QPushButton* minusButton() const { return m_minus; }
    QPushButton* plusButton() const { return m_plus; }
    Clickable* labelTarget() const { return m_label; }
    QPushButton* cookButton() const { return m_cook; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step(int direction);
    void refresh();

    std::optional<QString> m_servings;
    double m_scale = 1.0;
    Actions m_actions;
    Haptics& m_haptics;
    QString m_caption;
    QWidget* m_group = nullptr;
    QPushButton* m_minus = nullptr;
    QPushButton* m_plus = nullptr;
    Clickable* m_label = nullptr;
    QPushButton* m_cook = nullptr;
};

} // namespace quillmere
