// The step text mode's box draws its text through Qt's normal shaping: at 200 %, in light and
// dark, a line of kerning pairs spans what the kerned text spans, not its letters set one after
// another. The pictures land in the screenshots folder.
#include "ui/widgets/recipe_edit_instructions/bulk_steps_box.h"
#include "ui/widgets/recipe_edit_instructions/growing_text_field.h"

#include "../theme_fixture.h"
#include "support/data_paths.h"
#include "support/ink_span.h"
#include "support/test_database.h"

#include <QDir>
#include <QImage>

namespace quillmere::test {

class BulkStepsBoxShaping : public ThemedTest {};

TEST_F(BulkStepsBoxShaping, TheTextIsKernedAtTwiceThePixels)
{
    const QString kerned = QStringLiteral("AVAVAVAV WAVY To Ty");
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        SCOPED_TRACE(theme.toStdString());
        apply(AppColorTheme::quillmere, mode);
        QWidget window;
        auto* box = new BulkStepsBox(&window);
        box->resize(700, 300);
        window.resize(700, 300);
        window.show();
        box->setText(kerned);
        settle();

        QImage whole(box->size() * 2, QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(2);
        whole.fill(Qt::transparent);
        box->render(&whole);
        const QString folder = binaryDir() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        EXPECT_TRUE(whole.save(folder + QStringLiteral("/bulk_steps_box_200_%1.png").arg(theme)));

        // The field alone, on nothing: only its text has ink.
        GrowingTextField* field = box->field();
        QImage text(field->size() * 2, QImage::Format_ARGB32_Premultiplied);
        text.setDevicePixelRatio(2);
        text.fill(Qt::transparent);
        field->render(&text);
        expectDrawnKerned(inkSpan(text, text.rect()), kerned, field->font());
    }
}

} // namespace quillmere::test
