#pragma once

#include "data/allergen.h"
#include "ui/widgets/painted_button.h"

namespace quillmere {

// One allergen of the allergy page: its emoji and name with a check box at the end; while it is
// chosen a warning mark and a line saying it will be warned about. The page owns the choice and
// sets it; a click only asks for a toggle. Owned by the allergy list; GUI thread.
class AllergenTile final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AllergenTile)

public:
    AllergenTile(Allergen allergen, const QString& name, const QString& willWarn,
        std::function<void()> toggle, QWidget* parent = nullptr);

    Allergen allergen() const { return m_allergen; }
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);
    // The dark orange of the warning mark and line under the current theme.
    QColor warningColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {} // the page decides

private:
    Allergen m_allergen = Allergen::milk;
    QString m_name;
    QString m_willWarn;
};

} // namespace quillmere
