#pragma once

#include "models/nutrition_data.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace quillmere {

class AppLocalizations;

// The nutrition strip of cooking mode: calories, protein, carbohydrates and fat of the recipe as
// cooked, each a value over a label, evenly spaced. Owned by the cooking screen; GUI thread.
class NutritionBanner final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NutritionBanner)

public:
    struct Pill {
        QString value;
        QString label;
        bool operator==(const Pill&) const = default;
    };

    // The stored totals times the cooking scale, rounded halves away from zero, for the values
    // that are set; empty when none of the four is.
    static QList<Pill> pills(const NutritionData& nutrition, double scale, const AppLocalizations& l10n);

    NutritionBanner(const QList<Pill>& pills, QWidget* parent = nullptr);

    const QList<Pill>& shownPills() const { return m_pills; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Pill> m_pills;
};

} // namespace quillmere
