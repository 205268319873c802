#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace quillmere {

// One macronutrient figure of the donut view and the macro ring: its calorie share as a
// percentage in its colour, its grams and its name. Owned by its view; UI thread.
class MacroStat final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MacroStat)

public:
    MacroStat(qint64 percent, const QString& grams, const QString& label, const QColor& color,
        QWidget* parent = nullptr);

    QString percentText() const;
    QString gramsText() const;
    QString labelText() const;
    QColor color() const { return m_color; }

private:
    QColor m_color;
    QLabel* m_percent = nullptr;
    QLabel* m_grams = nullptr;
    QLabel* m_label = nullptr;
};

} // namespace quillmere
