#pragma once

#include "data/app_enums.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace quillmere {

class AdaptiveSheet;
class ThemeCard;

// The theme control's picker: the twelve colour themes as cards in two columns, in enum order.
// A card calls the choice with its theme and closes the sheet; the Custom card instead closes
// the sheet and opens the custom theme editor, leaving the setting as it is (disabled when no
// editor is given). Made inside its sheet; UI thread.
class ThemePickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemePickerSheet)

public:
    ThemePickerSheet(AppColorTheme current, std::function<void(AppColorTheme)> choose, std::function<void()> openCustom,
        QWidget* parent = nullptr);

    const std::vector<ThemeCard*>& cards() const { return m_cards; }
    ThemeCard* card(AppColorTheme theme) const;

    static AdaptiveSheet* open(QWidget* context, AppColorTheme current, std::function<void(AppColorTheme)> choose,
        std::function<void()> openCustom);

private:
    void chose(AppColorTheme theme);

    std::function<void(AppColorTheme)> m_choose;
    std::function<void()> m_openCustom;
    std::vector<ThemeCard*> m_cards;
};

} // namespace quillmere
