#pragma once

#include "theme/theme_palette.h"

#include <QWidget>

namespace quillmere {

// The custom theme editor's live preview: a small made-up page (a bar, a recipe row, three chips,
// three controls and a strip of the palette's colours) painted in one tab's derived palette, not
// in the app's theme. Its sample texts are fixed English words. Owned by the editor's tab; UI
// thread.
class CustomThemePreviewCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomThemePreviewCard)

public:
    explicit CustomThemePreviewCard(QWidget* parent = nullptr);

    void setPalette(const ThemePalette& palette, bool dark);
    const ThemePalette& shownPalette() const { return m_palette; }
    bool isDark() const { return m_dark; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemePalette m_palette;
    bool m_dark = false;
};

} // namespace quillmere
