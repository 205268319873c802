// The editor's ingredient rows draw their text through Qt's normal shaping: at 200 %, in light
// and dark, a line of kerning pairs spans what the kerned text spans, not its letters set one
// after another. The pictures land in the screenshots folder.
#include "ui/screens/editor/ingredient_line_delegate.h"
#include "ui/screens/editor/ingredient_lines_model.h"
#include "ui/screens/editor/ingredient_lines_view.h"

#include "../../theme_fixture.h"
#include "support/data_paths.h"
#include "support/ink_span.h"
#include "support/test_database.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <QDir>
#include <QImage>
#include <QVBoxLayout>

namespace quillmere::test {

namespace ingredient_row_shaping_test {

// Stands still because nothing here depends on the time; the two lines get their ids by hand.
class StillClock final : public Clock {
public:
    qint64 nowMs() const override { return 1'765'800'000'000; }
};

// Pairs such as AV, WA, To and Ty are commonly set closer together by kerning, so unkerned text
// would be clearly wider.
const QString kKerned = QStringLiteral("AVAVAVAV WAVY To Ty");

} // namespace ingredient_row_shaping_test

using ingredient_row_shaping_test::kKerned;

class IngredientRowShaping : public ThemedTest {};

TEST_F(IngredientRowShaping, ARowsTextIsKernedAtTwiceThePixels)
{
    ingredient_row_shaping_test::StillClock clock;
    IdStamps ids(clock);
    IngredientLinesModel model(ids);
    model.setLines({EditorLine(QStringLiteral("a"), kKerned), EditorLine(QStringLiteral("b"), QStringLiteral("Fig and walnut"))});
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        SCOPED_TRACE(theme.toStdString());
        apply(AppColorTheme::quillmere, mode);
        // Made anew for each theme and destroyed with its view at the end of the pass, while the
        // model lives on.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* view = new quillmere::IngredientLinesView(model, &window);
        layout->addWidget(view);
        window.resize(600, 300);
        window.show();
        // Without a current line no live field covers row 0, so the text measured is the one the
        // list paints.
        view->setCurrentIndex({});
        settle();

        QWidget* viewport = view->viewport();
        // Twice the pixels at a ratio of 2: the rows keep their logical size and are drawn at 200
        // %.
        QImage picture(viewport->size() * 2, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(2);
        picture.fill(Qt::transparent);
        viewport->render(&picture);
        const QString folder = binaryDir() + QStringLiteral("/screenshots");
        // Saving does not create folders, so the path must exist first.
        QDir().mkpath(folder);
        EXPECT_TRUE(picture.save(folder + QStringLiteral("/ingredient_rows_200_%1.png").arg(theme)));

        const QRect row = view->visualRect(model.index(0));
        // Ten pixels at the sides and four above and below keep the field's outline out of the
        // measured area.
        const QRect text = IngredientLineDelegate::fieldRect(row, false).adjusted(10, 4, -10, -4);
        QFont font = view->font();
        font.setPixelSize(14);
        // The image is addressed in its own pixels, so the logical rectangle is doubled: a left
        // edge at 20 becomes 40.
        expectDrawnKerned(inkSpan(picture, QRect(text.topLeft() * 2, text.size() * 2)), kKerned, font);
    }
}

} // namespace quillmere::test
